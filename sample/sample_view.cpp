// The drawing view itself: its members, the start of a new view, and the
// reports every part of the view shares.
#include "sample_view.h"

#include <memory>

#include "base/result.h"
#include "framework/application.h"
#include "framework/messages.h"
#include "resources/ids.h"
#include "sample_document.h"

namespace sample {

UINT SampleView::currentTool_ = ID_TOOL_PEN;

SampleView::SampleView() : member_(std::make_unique<SampleMember>()) {}

SampleView::~SampleView() = default;

SampleDocument& SampleView::DrawingDocument() const {
  return *static_cast<SampleDocument*>(GetDocument());
}

kav::Path& SampleView::GetPath() const { return DrawingDocument().GetPath(); }

void SampleView::OnInitialUpdate() {
  const SIZE content = ContentSize();
  SetScrollSizes(content.cx, content.cy);
  kav::Graph& graph = member_->graph;
  graph.SetViewRect(kav::Rect(PageRect()));
  graph.SetBoundRect(kav::Rect{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight});
  graph.SetDrawMode(viewOptions_);
  // A library that cannot make the pen leaves the view without a tool; a
  // box at start-up, before the frame is even shown, would say so to nobody
  // who asked. Choosing the pen later reports it.
  // A new window on a running editor takes the tool every other view uses;
  // the first one starts with the pen.
  SelectToolCommand(Frames().Size() > 1 ? currentTool_ : UINT(ID_TOOL_PEN), false);
  // A document whose page could not be set cannot be copied; the view then
  // starts from an empty last state.
  const int code = kav::RunForCode([&] { member_->lastState.Take(GetPath()); });
  if (code) ShowError(code);
  UpdateTitle();
}

void SampleView::SendEditEnd() {
  SendToEveryView(UM_EDITEND, reinterpret_cast<WPARAM>(hwnd_),
                  reinterpret_cast<LPARAM>(GetDocument()));
}

void SampleView::ShowIdleStatus() {
  const kav::ToolHolder& tools = member_->tools;
  ShowStatusText(HintText(tools.GetCondition(), tools));
}

void SampleView::ShowError(int code) { ShowMessage(ErrorText(code)); }

void UseDrawingDocuments() {
  DocumentKind kind;
  kind.newDocument = [] { return static_cast<Document*>(new SampleDocument); };
  kind.newView = [] { return static_cast<View*>(new SampleView); };
  SetDocumentKind(kind);
}

}  // namespace sample

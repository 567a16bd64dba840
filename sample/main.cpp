// The editor's entry point.
#include "framework/application.h"
#include "sample_view.h"

// Sets the document kind before Run, whose result becomes the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  sample::UseDrawingDocuments();
  return sample::Run(instance, showCommand);
}

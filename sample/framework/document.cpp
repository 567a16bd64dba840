#include "framework/document.h"

#include <cstdio>

namespace sample {

namespace {
int documentCounter = 0;  // numbers every document of the run, from 1
}

Document::Document() { std::snprintf(title_, sizeof title_, "title%d", ++documentCounter); }

bool Document::Initialize() { return true; }

int Document::AddView() {
  ++references_;
  return ++viewCounter_;
}

void Document::RemoveView() {
  if (--references_ == 0) delete this;
}

}  // namespace sample

// The editor's entry point.
#include "framework/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return sample::Run(instance, showCommand);
}

// Entry point of kavrel.dll. The library needs no set-up; on process detach
// it gives back the process-wide resources that outlive every handle.
#include "platform/win32gdi.h"
#include "render/shutdown.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) kav::ReleaseSharedResources();
  return TRUE;
}

// The compiled resources in the native build: the same bytes the Windows
// program links, given to the program's module when the program starts.
#include "platform/native/headless.h"

extern "C" const unsigned char kav_sample_resources[];
extern "C" const unsigned char kav_sample_resources_end[];

asm(".section .rodata\n"
    ".balign 4\n"
    ".globl kav_sample_resources\n"
    "kav_sample_resources:\n"
    ".incbin \"" KAV_RESOURCE_FILE
    "\"\n"
    ".globl kav_sample_resources_end\n"
    "kav_sample_resources_end:\n"
    ".previous\n");

namespace {

const bool registered = [] {
  headless::SetModuleResources(
      kav_sample_resources,
      static_cast<std::size_t>(kav_sample_resources_end - kav_sample_resources));
  return true;
}();

}  // namespace

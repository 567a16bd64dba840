// Through the host family of the native shared library, which keeps the
// keyboard state the library's GetKeyState reads.
#include <set>

#include "kavrel.h"
#include "support/keys.h"

namespace kavtest {

void SetKeysDown(std::initializer_list<int> virtualKeys) {
  const std::set<int> down(virtualKeys);
  for (int vk = 0; vk < 256; ++vk) KVHost_SetKeyState(vk, down.count(vk) ? 1 : 0);
}

}  // namespace kavtest

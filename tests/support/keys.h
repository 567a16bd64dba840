// Says which keys are down for the key-binding tests of the code under test.
#pragma once

#include <initializer_list>

namespace kavtest {

// Exactly these virtual keys are down; every other key is up.
void SetKeysDown(std::initializer_list<int> virtualKeys);

// Releases every key when it goes out of scope.
struct KeysUp {
  KeysUp() = default;
  KeysUp(const KeysUp&) = delete;
  KeysUp& operator=(const KeysUp&) = delete;
  ~KeysUp() { SetKeysDown({}); }
};

}  // namespace kavtest

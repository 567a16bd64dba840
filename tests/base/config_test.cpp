// The configuration tables and the two key-binding tests, against the
// keyboard state the platform's GetKeyState reads (real Win32's under Wine).
#include "base/config.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "kavrel.h"
#include "platform/win32api.h"
#include "support/keys.h"
#include "tools/key_bindings.h"

namespace {

// Runs f and gives the code of the kav::Exception it throws, or 0 if it throws nothing, so a
// missing throw shows up as a wrong code. Other exceptions pass through and fail the test. The
// plain function pointer means that the lambdas handed in cannot capture.
int CodeOf(void (*f)()) {
  try {
    f();
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return 0;
}

TEST(Config, BadIndicesThrow20) {
  EXPECT_EQ(CodeOf([] { kav::GetConfigInt(16); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([] { kav::GetConfigInt(-1); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([] { kav::SetConfigBool(1, true); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([] { kav::GetConfigDouble(2); }), KV_ERROR_INDEX);
  // The integer entries run from 0 to ConfigIntCount - 1, so this index is the first one past
  // them.
  EXPECT_EQ(CodeOf([] { kav::IsBindingHeld(kav::ConfigIntCount); }), KV_ERROR_INDEX);
}

// Restores every entry a test changes.
class Bindings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kav::ConfigIntCount; ++i) saved_[i] = kav::GetConfigInt(i);
  }
  // Runs after a failed expectation too, so a binding set by one test does not reach the next.
  void TearDown() override {
    for (int i = 0; i < kav::ConfigIntCount; ++i) kav::SetConfigInt(i, saved_[i]);
  }
  int saved_[kav::ConfigIntCount] = {};
  kavtest::KeysUp keysUp_;
};

// A binding holds a key code in its low 16 bits and modifiers above them: 0x10000 for Shift,
// 0x20000 for Ctrl and 0x40000 for Alt. So 0x1005A is Shift with 'Z' (0x5A), and 0x30000 is Ctrl
// and Shift without a further key.
struct HeldCase {
  const char* name;
  int binding;
  std::initializer_list<int> down;
  bool held;
};

// A modifier too many fails just as one too few does. A binding of 0 is never held, not even with
// no key down, where no modifier is missing.
TEST_F(Bindings, HeldNeedsItsKeyAndExactlyItsModifiers) {
  const HeldCase cases[] = {
      {"shift alone", 0x10000, {VK_SHIFT}, true},
      {"shift with ctrl", 0x10000, {VK_SHIFT, VK_CONTROL}, false},
      {"shift not down", 0x10000, {}, false},
      {"ctrl+shift", 0x30000, {VK_SHIFT, VK_CONTROL}, true},
      {"ctrl+shift with alt", 0x30000, {VK_SHIFT, VK_CONTROL, VK_MENU}, false},
      {"alt alone", 0x40000, {VK_MENU}, true},
      {"alt binding, ctrl down", 0x40000, {VK_CONTROL}, false},
      {"shift+z", 0x1005A, {VK_SHIFT, 'Z'}, true},
      {"shift+z without z", 0x1005A, {VK_SHIFT}, false},
      {"shift+z without shift", 0x1005A, {'Z'}, false},
      {"a alone", 'A', {'A'}, true},
      {"a with shift", 'A', {'A', VK_SHIFT}, false},
      {"disabled", 0, {}, false},
      {"disabled, keys down", 0, {VK_SHIFT, VK_CONTROL, VK_MENU}, false},
  };
  for (const HeldCase& c : cases) {
    kav::SetConfigInt(kav::ConfigShapeSquare, c.binding);
    // The list has to replace the keys of the case before: "alt alone" follows a case with Shift
    // and Ctrl down and would fail if they stayed down.
    kavtest::SetKeysDown(c.down);
    EXPECT_EQ(kav::IsBindingHeld(kav::ConfigShapeSquare), c.held) << c.name;
  }
}

// Here key is the code that the key event brings, while down is the keyboard's state at that
// moment and so includes that key.
struct MatchCase {
  const char* name;
  int binding;
  int key;
  std::initializer_list<int> down;
  bool matches;
};

// For a binding with a key, the event must be that key's: Shift+Z does not match when Shift
// arrives with Z already down. A binding of modifiers alone matches on the event of a modifier
// key. The last case gives key 0 to a binding of 0, and the equal numbers still do not match.
TEST_F(Bindings, MatchesTheKeyEventCodeWithTheModifiersDown) {
  const MatchCase cases[] = {
      {"escape alone", 27, VK_ESCAPE, {VK_ESCAPE}, true},
      {"shift+escape", 27, VK_ESCAPE, {VK_ESCAPE, VK_SHIFT}, false},
      {"ctrl key itself", 0x20000, VK_CONTROL, {VK_CONTROL}, true},
      {"ctrl key, shift also down", 0x20000, VK_CONTROL, {VK_CONTROL, VK_SHIFT}, false},
      {"shift key itself", 0x10000, VK_SHIFT, {VK_SHIFT}, true},
      {"alt key itself", 0x40000, VK_MENU, {VK_MENU}, true},
      {"shift+z on z", 0x1005A, 'Z', {'Z', VK_SHIFT}, true},
      {"shift+z on z, no shift", 0x1005A, 'Z', {'Z'}, false},
      {"shift+z on z, ctrl too", 0x1005A, 'Z', {'Z', VK_SHIFT, VK_CONTROL}, false},
      {"shift+z on the shift key", 0x1005A, VK_SHIFT, {VK_SHIFT, 'Z'}, false},
      {"ctrl+shift on ctrl with shift", 0x30000, VK_CONTROL, {VK_CONTROL, VK_SHIFT}, true},
      {"alt+a on a", 0x40041, 'A', {'A', VK_MENU}, true},
      {"disabled", 0, 0, {}, false},
  };
  for (const MatchCase& c : cases) {
    kav::SetConfigInt(kav::ConfigCancelKey, c.binding);
    kavtest::SetKeysDown(c.down);
    EXPECT_EQ(kav::BindingMatches(kav::ConfigCancelKey, c.key), c.matches) << c.name;
  }
}

}  // namespace

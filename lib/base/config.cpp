#include "base/config.h"

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

// clang-format off
int integers[ConfigIntCount] = {
    27,        // cancel: Escape
    0x20000,   // pen break: Ctrl
    0x1005A,   // pen carry: Shift+Z
    0x10000,   // pen 45 degrees: Shift
    0x10000,   // move 45 degrees: Shift
    0x10000,   // direction point 45 degrees: Shift
    0x10000,   // shape square: Shift
    0x20000,   // alternate tool 1: Ctrl
    0x10000,   // alternate tool 2: Shift
    0x30000,   // alternate tool 3: Ctrl+Shift
    'A', 'S', 'D', 'F',  // alternate tools 4 to 7
    's',       // paint operator
    0};        // no PostScript prologue
// clang-format on
bool flags[ConfigBoolCount] = {true};
double reals[ConfigDoubleCount] = {0.5522847498307935, 0.0};

int Checked(int index, int count) {
  if (index < 0 || index >= count) Fail(KV_ERROR_INDEX);
  return index;
}

}  // namespace

int GetConfigInt(int index) { return integers[Checked(index, ConfigIntCount)]; }
void SetConfigInt(int index, int value) { integers[Checked(index, ConfigIntCount)] = value; }
bool GetConfigBool(int index) { return flags[Checked(index, ConfigBoolCount)]; }
void SetConfigBool(int index, bool value) { flags[Checked(index, ConfigBoolCount)] = value; }
double GetConfigDouble(int index) { return reals[Checked(index, ConfigDoubleCount)]; }
void SetConfigDouble(int index, double value) { reals[Checked(index, ConfigDoubleCount)] = value; }

}  // namespace kav

#include "base/config.h"

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

// clang-format off
int integers[ConfigIntCount] = {
    27,                          // cancel: Escape (virtual key 27)
    BindingCtrl,                 // pen break
    BindingShift | 'Z',          // pen carry
    BindingShift,                // pen 45 degrees
    BindingShift,                // move 45 degrees
    BindingShift,                // direction point 45 degrees
    BindingShift,                // shape square
    BindingCtrl,                 // alternate tool 1
    BindingShift,                // alternate tool 2
    BindingCtrl | BindingShift,  // alternate tool 3
    'A', 'S', 'D', 'F',          // alternate tools 4 to 7
    's',                         // paint operator
    0};                          // no PostScript prologue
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

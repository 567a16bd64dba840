// The process-wide settings: sixteen integers (key bindings, one character
// and one switch), one flag and two reals. Operations read them at the moment of
// use, so a change takes effect at the next event or operation.
#pragma once

namespace kav {

// Integer entries. 0..13 are key bindings: virtual-key code in bits 0-15
// (0: modifiers only), plus the modifier bits below; 0 disables a binding.
enum ConfigInt {
  ConfigCancelKey = 0,           // a matching key-down becomes the cancel event
  ConfigPenBreak = 1,            // pen: held, a press ends or edits the curve
  ConfigPenCarry = 2,            // pen: key-up lets the last knot's points follow
  ConfigPenConstrain = 3,        // pen: next knot on a multiple of 45 degrees
  ConfigMoveConstrain = 4,       // move: dragged end anchor or point at 45 degrees
  ConfigDirectionConstrain = 5,  // pulling a direction point at 45 degrees
  ConfigShapeSquare = 6,         // shape: square and circle
  ConfigAlternateTool1 = 7,      // tool holder: alternates 1..7 are 7..13
  ConfigAlternateTool7 = 13,
  ConfigPaintOperator = 14,  // Illustrator writer: paint operator character
  ConfigAIPrologue = 15,     // Illustrator writer: non-zero adds a PostScript prologue
  ConfigIntCount = 16
};

enum ConfigBool {
  ConfigDeselectKnots = 0,  // deselecting a curve deselects its knots
  ConfigBoolCount = 1
};

enum ConfigDouble {
  ConfigInsertHandle = 0,  // direction point fraction for knots put into straight segments
  ConfigReserved = 1,      // kept and reported, read by nothing
  ConfigDoubleCount = 2
};

constexpr int BindingShift = 0x10000;
constexpr int BindingCtrl = 0x20000;
constexpr int BindingAlt = 0x40000;

// Each throws kav::Exception(KV_ERROR_INDEX) for an index outside its table.
int GetConfigInt(int index);
void SetConfigInt(int index, int value);
bool GetConfigBool(int index);
void SetConfigBool(int index, bool value);
double GetConfigDouble(int index);
void SetConfigDouble(int index, double value);

}  // namespace kav

// Seeds for tools_fuzz: the gestures that once lost a change (each ends with
// an alternate tool taken, or another tool selected, over an operation) and
// a few random sessions of the property test.
#include <cstdio>
#include <string>

#include "support/tool_session.h"

namespace {

using kavtest::OpCancel;
using kavtest::OpEvent;
using kavtest::OpKeys;
using kavtest::OpSelect;
using kavtest::SessionStep;

constexpr int Size = 400;

void Save(const char* folder, int n, unsigned char first, const std::vector<SessionStep>& steps) {
  std::vector<unsigned char> bytes{first};
  for (const SessionStep& s : steps) kavtest::EncodeStep(s, bytes);
  const std::string name = std::string(folder) + "/seed" + std::to_string(n);
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // On the small drawing (first byte 0); keys: 2 Shift, 1 Ctrl.
  const std::vector<std::vector<SessionStep>> gestures = {
      // the move tool's frame released with Shift held
      {{OpSelect, 1, 0, 0},
       {OpEvent, 4, 120, 120},
       {OpEvent, 5, 120, 120},
       {OpEvent, 1, 10, 10},
       {OpKeys, 2, 0, 0},
       {OpEvent, 6, 10, 10}},
      // a Shift-constrained drag released with Shift still down
      {{OpSelect, 1, 0, 0},
       {OpEvent, 4, 100, 20},
       {OpEvent, 5, 100, 20},
       {OpKeys, 2, 0, 0},
       {OpEvent, 1, 130, 45},
       {OpEvent, 6, 130, 45}},
      // a cut pressed with Ctrl held
      {{OpSelect, 6, 0, 0}, {OpEvent, 1, 40, 20}, {OpKeys, 1, 0, 0}, {OpEvent, 4, 40, 20}},
      // a convert click with Shift held, which takes the add-point tool
      {{OpSelect, 5, 0, 0}, {OpKeys, 2, 0, 0}, {OpEvent, 4, 20, 20}, {OpEvent, 6, 20, 20}},
      // a drag that selecting another tool cancels
      {{OpSelect, 1, 0, 0},
       {OpEvent, 4, 60, 20},
       {OpEvent, 5, 60, 20},
       {OpEvent, 1, 70, 30},
       {OpSelect, 7, 0, 0}},
      // a pen's first click outside every other curve, then a cancel
      {{OpSelect, 2, 0, 0}, {OpEvent, 4, 390, 5}, {OpCancel, 0, 0, 0}},
  };
  int n = 0;
  for (const auto& g : gestures) {
    Save(argv[1], n++, 0, g);
    Save(argv[1], n++, 1, g);  // inside redraw sequences
  }
  // Random sessions as the property test makes them, on random drawings.
  for (unsigned char choice = 2; choice < 12; choice += 2) {
    const kavtest::Bytes drawing =
        kavtest::SessionDrawing(choice >> 1, Size, 5 + (choice >> 1) % 40);
    kavtest::StepSource source(choice, Size);
    std::vector<SessionStep> steps;
    for (int i = 0; i < 300; ++i) {
      SessionStep s = source.Next(drawing);
      // What the bytes can say: pointers near the view.
      s.x = s.x < -25 ? -25 : s.x > Size + 24 ? Size + 24 : s.x;
      s.y = s.y < -25 ? -25 : s.y > Size + 24 ? Size + 24 : s.y;
      steps.push_back(s);
    }
    Save(argv[1], n++, choice, steps);
  }
  return n > 0 ? 0 : 1;
}

// Seeds for tools_fuzz: the gestures that once lost a change (each ends with
// an alternate tool taken, or another tool selected, over an operation) and
// a few random sessions of the property test.
#include <cstdio>
#include <string>

#include "support/tool_session.h"

namespace {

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
  int n = 0;
  // On the small drawing (first byte 0), hidden and shown.
  for (const kavtest::NamedSteps& g : kavtest::LostChangeGestures()) {
    Save(argv[1], n++, 0, g.steps);
    Save(argv[1], n++, 1, g.steps);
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

// Seeds for numbers_fuzz: numbers as the formats and other programs write
// them, and the edges of strtod's grammar.
#include <string>
#include <vector>

#include "seed_paths.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // Overflow and underflow are covered by 1e309, which gives infinity, and 1e-400, which gives
  // zero. Some texts stop strtod early: "0x" after the 0, "12e+" after 12, "1.2.3" after 1.2. From
  // ".e1" it takes nothing, so the parser must return null.
  const char* const texts[] = {"0",
                               "-12.5",
                               "+.5",
                               "1e308",
                               "1e309",
                               "4.9e-324",
                               "1e-400",
                               "0x1ep-2000",
                               "0x1p3",
                               "0X.8P1",
                               "0x",
                               "inf",
                               "-Infinity",
                               "nan",
                               "NaN(123)",
                               "1.2.3",
                               "12e",
                               "12e+",
                               "  7 8",
                               ".e1",
                               "-0",
                               "123456789012345678901234567890",
                               "2.2250738585072011e-308",
                               "1.0000000000000000555"};
  int n = 0;
  // The copy ends before the terminating NUL: the harness returns at once on input holding a zero
  // byte, so a seed with one would compare nothing.
  for (const char* t : texts)
    if (!seeds::WriteFile(argv[1], n++, std::vector<unsigned char>(t, t + std::string(t).size())))
      return 1;
  return 0;
}

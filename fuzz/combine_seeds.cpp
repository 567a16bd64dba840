// Seeds for combine_fuzz: overlapping closed shapes, each behind a byte that
// chooses the operation.
#include "seed_paths.h"

using seeds::Table;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::vector<Table> tables(3);
  tables[0].Begin(0, 0, 100, 100);
  tables[0].Curve(true, true).Corner(10, 10).Corner(50, 10).Corner(50, 50).Corner(10, 50);
  tables[0].Curve(true, true).Corner(30, 30).Corner(70, 30).Corner(70, 70).Corner(30, 70).End();
  tables[1].Begin(0, 0, 100, 100);
  tables[1].Curve(true, true).Knot(20, 10, 40, 10, 60, 10, 0xf).Knot(70, 20, 70, 40, 70, 60, 0xf);
  tables[1].Knot(60, 70, 40, 70, 20, 70, 0xf).Knot(10, 60, 10, 40, 10, 20, 0xf);
  // The corner order makes this curve cross itself: the edges (5, 5)-(80, 60) and (80, 5)-(5, 60)
  // meet at (42.5, 32.5).
  tables[1].Group(true).Curve(true, true).Corner(5, 5).Corner(80, 60).Corner(80, 5).Corner(5, 60);
  tables[1].GroupEnd().End();
  tables[2].Begin(0, 0, 100, 100);
  tables[2].Curve(true, true).Knot(0, 0, 50, 0, 100, 100, 0xf).Knot(0, 100, 50, 50, 100, 0, 0xf);
  tables[2].Curve(true, true).Corner(25, 25).Corner(75, 25).Corner(50, 90).End();
  int n = 0;
  for (const Table& t : tables)
    for (int op = 0; op < 5; ++op) {
      // combine_fuzz takes this byte modulo 5 as the operation and its top bit as the even-odd
      // rule, so 0x81 = 129 selects operation 4 with even-odd. Since n runs on across the tables
      // and each takes five files, an op written without the top bit for one table has it for the
      // next.
      std::vector<unsigned char> bytes{static_cast<unsigned char>(op | (n % 2 ? 0x80 : 0))};
      bytes.insert(bytes.end(), t.bytes.begin(), t.bytes.end());
      if (!seeds::WriteFile(argv[1], n++, bytes)) return 1;
    }
  return 0;
}

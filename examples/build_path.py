#!/usr/bin/env python3
"""A host that makes a path in code, as build_path.c does: a closed drop
built knot by knot, a segment split, the whole scaled and moved, measured,
and written as Illustrator text. Exits 0 when everything behaved."""
import sys

import kavrel
from kavrel import Path, make_knot


def main():
    with Path() as path:
        path.page = (0, 0, 600, 400)
        path.add_curve([make_knot(50, 0),
                        make_knot(100, 60, backward=(100, 30), forward=(100, 90)),
                        make_knot(0, 60, backward=(0, 90), forward=(0, 30))], closed=True)
        knot = path.split(0, 1, 0.5)
        path.transform(2, 0, 0, 2, 100, 100)  # matrix(2 0 0 2 100 100)
        bounds = path.bounds(tolerance=0.01)
        length = path.length(tolerance=0.01)
        nearest = path.nearest(200, 400)
        text = path.to_ai()
        print(f"knots {len(path.curve(0).knots)}, bounds {bounds}, length {length:.2f}, nearest {nearest}")
        print(text.decode("ascii").replace("\r", "\n"))
        # As in the C host: the bottom of the drop is the split's knot.
        return (knot == 2 and abs(bounds.bottom - 265) < 0.02 and abs(bounds.left - 100) < 0.02
                and nearest.segment == 1 and abs(nearest.distance - 135) < 1e-6 and 550 < length < 575)


if __name__ == "__main__":
    sys.exit(0 if main() else 1)

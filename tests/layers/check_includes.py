#!/usr/bin/env python3
"""Fails on any #include that points up or across the library's layers.

The order is the one lib/README.md gives: a file may include its own folder
and any folder of a lower rank. The editor uses the library's classes but
never lib/interface; only the editor includes the window system.
"""
import pathlib
import re
import sys

RANK = {
    "base": 0,
    "geometry": 1,
    "model": 2,
    "formats": 3, "render": 3, "fill": 3, "steps": 3,
    "tools": 4,
    "edit": 5,
    "interface": 6,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def problems(root):
    for path in sorted(root.glob("lib/**/*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        layer = path.relative_to(root / "lib").parts[0]
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            head = target.split("/")[0]
            where = f"{path.relative_to(root)}: \"{target}\""
            if target == "platform/win32api.h":
                yield f"{where}: the window system is the editor's (use platform/win32gdi.h)"
            elif head in RANK and head != layer and RANK[head] >= RANK[layer]:
                yield f"{where}: {layer} may not include {head}"
    for path in sorted(root.glob("sample/**/*")):
        if path.suffix in (".h", ".cpp"):
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if target.startswith("interface/"):
                    yield f"{path.relative_to(root)}: \"{target}\": the editor never uses the exports' layer"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for line in found:
        print(line)
    if not found:
        print(f"includes follow the layers under {root}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

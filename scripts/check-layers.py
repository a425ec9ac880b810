#!/usr/bin/env python3
"""Checks the floor plan of the sources (docs/ARCHITECTURE.md, "Floors").

Each product folder includes only folders on floors below its own: nothing
includes the two faces (gui/, cli/), no two folders include each other, and no
product folder includes the tests, benchmarks or fuzz targets. A new top-level
folder of sources must be given its floor here first.

Usage: check-layers.py [REPOSITORY]   check the sources (default: this repository)
       check-layers.py --self-test    check that planted faults are found
Exit status 0 when the plan holds, 1 with one line per fault otherwise.
"""

import os
import re
import subprocess
import sys
import tempfile

# The floors from the ground up; a folder includes only lower floors. sim/
# stands beside the link and uses its packets and vocabulary.
FLOORS = {
    "base": 0,
    "res": 1,
    "link": 2,
    "ops": 3,
    "cradle": 3,
    "sim": 3,
    "gui": 4,
    "cli": 4,
}
# What stands on top of everything: these may include any folder, and nothing
# includes them.
CONSUMERS = {"tests", "bench", "fuzz"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE = re.compile(r"\.(cpp|h)$")


def source_files(root):
    """The repository's C++ sources, relative to root, in '/' form."""
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, text=True, check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        listed = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
            listed += [os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/") for f in files]
    return sorted(f for f in listed if SOURCE.search(f) and os.path.isfile(os.path.join(root, f)))


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE.match(line)
            if m:
                yield m.group(1)


def check(root):
    """The faults of the floor plan under root, one text each."""
    faults = []
    for path in source_files(root):
        parts = path.split("/")
        if len(parts) < 2:
            continue
        top = parts[0]
        if top not in FLOORS:
            if top not in CONSUMERS and top != "build":
                faults.append(f"{path}: the folder {top}/ has no floor in scripts/check-layers.py")
            continue
        for target in includes(root, path):
            target_top = target.split("/")[0]
            if "/" not in target:
                continue  # a header beside the file
            if target_top in CONSUMERS:
                faults.append(f"{path}: includes {target}, and product code never includes {target_top}/")
            elif target_top in FLOORS and target_top != top and FLOORS[target_top] >= FLOORS[top]:
                faults.append(f"{path}: includes {target}, but {top}/ stands on floor {FLOORS[top]} "
                              f"and {target_top}/ on floor {FLOORS[target_top]}")
    return faults


def self_test():
    """Plants each fault in a small tree of its own and checks that it is found."""
    cases = {
        "clean": ({"base/A.h": "", "link/B.h": '#include "base/A.h"\n', "gui/C.cpp": '#include "link/B.h"\n'},
                  []),
        "a face included": ({"gui/C.h": "", "ops/D.cpp": '#include "gui/C.h"\n'}, ["ops/D.cpp: includes gui/C.h"]),
        "a floor upwards": ({"ops/D.h": "", "link/B.cpp": '#  include "ops/D.h"\n'},
                            ["link/B.cpp: includes ops/D.h"]),
        "beside on one floor": ({"ops/D.h": "", "cradle/E.cpp": '#include "ops/D.h"\n'},
                                ["cradle/E.cpp: includes ops/D.h"]),
        "the tests": ({"tests/support/S.h": "", "link/B.cpp": '#include "tests/support/S.h"\n'},
                      ["link/B.cpp: includes tests/support/S.h"]),
        "a folder without a floor": ({"extra/X.cpp": ""}, ["extra/X.cpp: the folder extra/ has no floor"]),
    }
    failed = 0
    for name, (files, expected) in cases.items():
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            found = check(root)
            if len(found) != len(expected) or not all(f.startswith(e) for f, e in zip(found, expected)):
                print(f"self-test {name}: expected {expected}, found {found}")
                failed += 1
    print("layers: self-test " + ("failed" if failed else "passed"))
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} fault(s)" if faults else "layers: the floor plan holds")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Fails when an engine module includes a module above it, or when modules include each other.

The layers come from engine/modules.txt ("name (its folders): the modules it builds on"). A module folder that the file does not
name yet may include anything, but nothing may include it (the check says where to add it).
    python3 scripts/check_layers.py [the folder holding engine/, this checkout by default]
"""

import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
ENGINE = os.path.join(ROOT, "engine")
INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([a-z0-9_]+)/', re.M)


LINE = re.compile(r"^([a-z0-9_]+)\s*(?:\(([^)]*)\))?\s*:(.*)$")


def read_modules(path):
    """module -> the modules it builds on, and folder -> the module it belongs to."""
    deps, module_of = {}, {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = LINE.match(line)
            if not m or m.group(1) in deps:
                sys.exit(f"engine/modules.txt:{number}: each module once, as "
                         "'name (folders): the modules it builds on'")
            deps[m.group(1)] = m.group(3).split()
            for folder in (m.group(2) or m.group(1)).split():
                module_of[folder] = m.group(1)
    return deps, module_of


def closure(deps):
    """module -> every module below it."""
    below = {}

    def walk(m, seen):
        if m in below:
            return below[m]
        if m in seen:
            sys.exit("engine/modules.txt: the modules build on each other: " +
                     " -> ".join(seen[seen.index(m):] + [m]))
        out = set()
        for d in deps.get(m, []):
            if d not in deps:
                sys.exit(f"engine/modules.txt: {m} builds on {d}, which is not listed")
            out |= {d} | walk(d, seen + [m])
        below[m] = out
        return out

    for m in deps:
        walk(m, [])
    return below


def includes(top, module_of):
    """(file, line, included module) for each include of another engine module."""
    found = []
    mine = module_of.get(top, top)
    for folder, _, files in os.walk(os.path.join(ENGINE, top)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                other = module_of.get(m.group(1), m.group(1))
                if other != mine:
                    line = text.count("\n", 0, m.start()) + 1
                    found.append((os.path.relpath(path, ROOT), line, other))
    return found


def main():
    deps, module_of = read_modules(os.path.join(ENGINE, "modules.txt"))
    below = closure(deps)
    folders = sorted(d for d in os.listdir(ENGINE) if os.path.isdir(os.path.join(ENGINE, d)))
    faults = []
    for folder in folders:
        module = module_of.get(folder, folder)
        for path, line, other in includes(folder, module_of):
            if module not in deps:
                if other not in deps:
                    faults.append(f"{path}:{line}: includes engine/{other}, which is not in "
                                  "engine/modules.txt either")
                continue
            if other not in deps:
                faults.append(f"{path}:{line}: includes engine/{other}; give {other} its line in "
                              "engine/modules.txt first")
            elif other not in below[module]:
                faults.append(f"{path}:{line}: {module} includes engine/{other}, which is not "
                              f"below it (add it to {module}'s line only if {other} never "
                              f"includes {module})")
    for folder in folders:
        if folder not in module_of:
            print(f"note: engine/{folder} is not in engine/modules.txt yet", file=sys.stderr)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

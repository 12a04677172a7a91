#!/usr/bin/env python3
"""Fails when a module includes a module above it (so also when two modules include each other),
or when a module's line names a module that none of its files includes.

The modules of a folder (engine/, game/) and what each builds on come from its list, by default
modules.txt in that folder: "name (its folders): the modules it builds on". A module folder that
the list does not name yet may include anything, but nothing may include it (the check says
where to add it). Includes are those that start with the folder's name ("engine/render/...");
includes of other folders are not this list's business.
    python3 scripts/check_layers.py [FOLDER [MODULES]]      (engine/ of this checkout by default)
"""

import os
import re
import sys

LINE = re.compile(r"^([a-z0-9_]+)\s*(?:\(([^)]*)\))?\s*:(.*)$")


def read_modules(path):
    """module -> the modules it builds on, folder -> the module it belongs to, module -> its line."""
    deps, module_of, line_of = {}, {}, {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = LINE.match(line)
            if not m or m.group(1) in deps:
                sys.exit(f"{path}:{number}: each module once, as "
                         "'name (folders): the modules it builds on'")
            deps[m.group(1)] = m.group(3).split()
            line_of[m.group(1)] = number
            for folder in (m.group(2) or m.group(1)).split():
                module_of[folder] = m.group(1)
    return deps, module_of, line_of


def closure(deps, listing):
    """module -> every module below it."""
    below = {}

    def walk(m, seen):
        if m in below:
            return below[m]
        if m in seen:
            sys.exit(f"{listing}: the modules build on each other: " +
                     " -> ".join(seen[seen.index(m):] + [m]))
        out = set()
        for d in deps.get(m, []):
            if d not in deps:
                sys.exit(f"{listing}: {m} builds on {d}, which is not listed")
            out |= {d} | walk(d, seen + [m])
        below[m] = out
        return out

    for m in deps:
        walk(m, [])
    return below


def includes(base, top, module_of):
    """(file, line, included module) for each include of another module of the folder."""
    include = re.compile(r'^\s*#\s*include\s+"' + re.escape(os.path.basename(base)) +
                         r'/([a-z0-9_]+)/', re.M)
    found = []
    mine = module_of.get(top, top)
    for folder, _, files in os.walk(os.path.join(base, top)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, errors="replace") as f:
                text = f.read()
            for m in include.finditer(text):
                other = module_of.get(m.group(1), m.group(1))
                if other != mine:
                    line = text.count("\n", 0, m.start()) + 1
                    found.append((os.path.relpath(path, os.path.dirname(base)), line, other))
    return found


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    base = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "engine"))
    listing = sys.argv[2] if len(sys.argv) > 2 else os.path.join(base, "modules.txt")
    name = os.path.basename(base)
    shown = f"{name}/{os.path.basename(listing)}"
    deps, module_of, line_of = read_modules(listing)
    below = closure(deps, shown)
    folders = sorted(d for d in os.listdir(base) if os.path.isdir(os.path.join(base, d)))
    faults = []
    used = {m: set() for m in deps}
    for folder in folders:
        module = module_of.get(folder, folder)
        for path, line, other in includes(base, folder, module_of):
            if module in used:
                used[module].add(other)
            if module not in deps:
                if other not in deps:
                    faults.append(f"{path}:{line}: includes {name}/{other}, which is not in "
                                  f"{shown} either")
                continue
            if other not in deps:
                faults.append(f"{path}:{line}: includes {name}/{other}; give {other} its line in "
                              f"{shown} first")
            elif other not in below[module]:
                faults.append(f"{path}:{line}: {module} includes {name}/{other}, which is not "
                              f"below it (add it to {module}'s line only if {other} never "
                              f"includes {module})")
    # A line that names more than the module includes claims a dependency the code does not have.
    for module in deps:
        for d in deps[module]:
            if d not in used[module]:
                faults.append(f"{shown}:{line_of[module]}: {module} builds on {d}, but no file "
                              f"of {module} includes {name}/{d} (take {d} off {module}'s line)")
    for folder in folders:
        if folder not in module_of:
            print(f"note: {name}/{folder} is not in {shown} yet", file=sys.stderr)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

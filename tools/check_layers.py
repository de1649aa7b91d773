#!/usr/bin/env python3
"""Checks the include rules of src/ and prints every breach with the file and the include; exit 1 if any.

Layers, from the bottom: platform (0), shell (1), the feature folders (2: every other folder), app (3).
- A file includes only from its own folder or from a folder of a lower layer; feature folders may include
  each other, but no two folders may include each other, directly or round a longer circle.
- Each library's line velmora_library(name deps...) lists exactly the libraries of src/ whose headers the
  files of its folder include (other entries, such as Qt6::Core, are not checked).

Usage: check_layers.py [SRC]       check the tree (default: src)
       check_layers.py --selftest  show that the check catches an upward include, a circle and a wrong line
"""
import os
import re
import sys
import tempfile

RANK = {"platform": 0, "shell": 1, "app": 3}
FEATURE = 2
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LIBRARY = re.compile(r"velmora_library\(\s*([^\s)]+)((?:\s+[^\s)]+)*)\s*\)")


def rank(folder):
    return RANK.get(folder, FEATURE)


def includes(src):
    """(file relative to src, line number, include text, included path's folder) for every include of src."""
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as fh:
                for nr, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = m.group(1)
                    if os.path.isdir(os.path.join(src, target.split("/")[0])):
                        yield rel, nr, target


def libraries(src):
    """Folder (relative to src) -> (library name, listed dependencies, CMakeLists path)."""
    libs = {}
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(root, "CMakeLists.txt")
        with open(path, encoding="utf-8") as fh:
            text = re.sub(r"#.*", "", fh.read())
        m = LIBRARY.search(text)
        if m:
            libs[os.path.relpath(root, src)] = (m.group(1), m.group(2).split(), os.path.relpath(path, src))
    return libs


def find_problems(src):
    problems = []
    edges = {}  # (from folder, to folder) -> first "file:line includes "x"" seen
    used = {}  # folder of a library -> set of library names its files include
    libs = libraries(src)
    for rel, nr, target in includes(src):
        here = rel.split(os.sep)[0]
        there = target.split("/")[0]
        where = f'src/{rel}:{nr}: includes "{target}"'
        if there != here:
            edges.setdefault((here, there), where)
            if rank(there) > rank(here):
                problems.append(f"{where} from {there} (layer {rank(there)}), above {here} (layer {rank(here)})")
        owner = libs.get(os.path.dirname(rel))
        target_lib = libs.get(os.path.dirname(target))
        if owner and target_lib and target_lib[0] != owner[0]:
            used.setdefault(os.path.dirname(rel), {}).setdefault(target_lib[0], where)

    # Folders that reach each other. A circle through an upward include is already named by it; the rest
    # can only run between feature folders: each of their edges is named with one file that makes it.
    graph = {}
    for a, b in edges:
        if rank(b) <= rank(a):
            graph.setdefault(a, set()).add(b)

    def reaches(start, goal):
        seen, todo = set(), [start]
        while todo:
            n = todo.pop()
            for m in graph.get(n, ()):
                if m == goal:
                    return True
                if m not in seen:
                    seen.add(m)
                    todo.append(m)
        return False

    for (a, b), where in sorted(edges.items()):
        if b in graph.get(a, ()) and reaches(b, a):
            problems.append(f"{where}, but {b} in turn reaches {a}: folders {a} and {b} include each other")

    for folder, (name, deps, cmake) in sorted(libs.items()):
        known = {n for n, _, _ in libs.values()}
        listed = {d for d in deps if d in known}
        needed = used.get(folder, {})
        for lib in sorted(set(needed) - listed):
            problems.append(f"{needed[lib]}, but src/{cmake} does not list the library {lib}")
        for lib in sorted(listed - set(needed)):
            problems.append(f"src/{cmake}: lists the library {lib}, but no file of src/{folder} includes it")
    return problems


def check(src):
    problems = find_problems(src)
    for p in problems:
        print(p)
    print(f"include rules of {src}: {len(problems)} problem(s)")
    return 1 if problems else 0


def selftest():
    """Small trees with one known breach each; the check must name the file and the include."""
    def tree(files, d):
        for path, text in files.items():
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as fh:
                fh.write(text)

    base = {
        "platform/CMakeLists.txt": "velmora_library(platform Qt6::Core)\n",
        "platform/forms.h": "#pragma once\n",
        "shell/CMakeLists.txt": "velmora_library(shell platform)\n",
        "shell/globals.h": '#include "platform/forms.h"\n',
        "pupils/CMakeLists.txt": "velmora_library(pupils platform shell)\n",
        "pupils/a.cpp": '#include "shell/globals.h"\n#include "platform/forms.h"\n',
        "app/CMakeLists.txt": "velmora_library(app shell pupils)\n",
        "app/main.cpp": '#include "pupils/a.h"\n#include "shell/globals.h"\n',
    }
    cases = [
        ("a clean tree", {}, None),
        ("an upward include", {"shell/x.cpp": '#include "app/frmStart.h"\n'},
         'src/shell/x.cpp:1: includes "app/frmStart.h" from app (layer 3), above shell (layer 1)'),
        ("two feature folders including each other",
         {"units/CMakeLists.txt": "velmora_library(units shell pupils)\n",
          "units/u.cpp": '#include "pupils/a.h"\n#include "shell/globals.h"\n',
          "pupils/b.cpp": '#include "units/u.h"\n'},
         'src/pupils/b.cpp:1: includes "units/u.h", but units in turn reaches pupils'),
        ("a library missing from its line", {"pupils/c.cpp": '#include "pupils/a.h"\n',
                                             "shell/CMakeLists.txt": "velmora_library(shell Qt6::Core)\n"},
         "but src/shell/CMakeLists.txt does not list the library platform"),
        ("a library listed but not used", {"pupils/CMakeLists.txt": "velmora_library(pupils platform shell app)\n"},
         "src/pupils/CMakeLists.txt: lists the library app, but no file of src/pupils includes it"),
    ]
    failed = 0
    for title, extra, expected in cases:
        # Each case's tree in a folder of its own, removed again.
        with tempfile.TemporaryDirectory(prefix="velmora-layers-") as d:
            tree({**base, **extra}, d)
            problems = find_problems(d)
        ok = (not problems) if expected is None else any(expected in p for p in problems)
        print(f"{'ok' if ok else 'FAILED'}: {title}: {problems or 'no problem'}")
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--selftest"]:
        sys.exit(selftest())
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else "src"))

#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer or of another area.

Layers, lowest first: platform (without ui/) <- platform/ui <- core <- display <- the
areas <- app. An area may include the lower layers and its own headers; of another
area only the opener header (<area>/<Name>Opener.h), and even that is normally reached
through the opener table in core. Run with a source root (default: src/ beside this
script's folder); --self-test plants violations in a scratch tree and checks that
each is caught.
"""
import os
import re
import sys
import tempfile

AREAS = {"mainwindow", "study", "editor", "papers", "mocktest", "transfer", "remote", "exams"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def unit_of(path):
    """The layer or area a path under src/ belongs to."""
    parts = path.split("/")
    if parts[0] == "platform":
        return "platform/ui" if len(parts) > 2 and parts[1] == "ui" else "platform"
    return parts[0]


def allowed(src_unit, header):
    if "/" not in header:
        return True  # generated headers (AppSettings.h) and same-folder includes
    dst = unit_of(header)
    if src_unit == "app":
        return True
    lower = {
        "platform": {"platform"},
        "platform/ui": {"platform", "platform/ui"},
        "core": {"platform", "core"},
        "display": {"platform", "platform/ui", "core", "display"},
    }
    if src_unit in lower:
        return dst in lower[src_unit]
    if src_unit in AREAS:
        if dst in {"platform", "platform/ui", "core", "display", src_unit}:
            return True
        return dst in AREAS and re.fullmatch(r"[A-Za-z]+Opener\.h", header.split("/")[-1]) is not None
    return False


def check(root):
    problems = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            src_unit = unit_of(rel)
            with open(full, encoding="utf-8") as f:
                text = f.read()
            for header in INCLUDE.findall(text):
                if header.startswith(("platform/", "core/", "display/", "app/")) or header.split("/")[0] in AREAS:
                    if not allowed(src_unit, header):
                        problems.append(f"{rel}: includes {header} ({src_unit} may not)")
    return problems


def self_test():
    planted = {
        "core/Up.cpp": '#include "display/BuJu.h"\n',
        "platform/db/Up.cpp": '#include "platform/ui/Geometry.h"\n',
        "display/Up.cpp": '#include "study/StudyPlan.h"\n',
        "study/Cross.cpp": '#include "editor/EditorWindow.h"\n',
    }
    clean = {
        "study/Fine.cpp": '#include "core/Openers.h"\n#include "display/BuJu.h"\n#include "study/StudyPlan.h"\n',
        "app/Any.cpp": '#include "editor/EditorWindow.h"\n',
        "core/Fine.cpp": '#include "platform/db/DbConnection.h"\n#include "AppSettings.h"\n',
    }
    with tempfile.TemporaryDirectory() as tmp:
        for rel, text in {**planted, **clean}.items():
            os.makedirs(os.path.join(tmp, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(tmp, rel), "w", encoding="utf-8") as f:
                f.write(text)
        found = {p.split(":")[0] for p in check(tmp)}
    missed = set(planted) - found
    wrong = found - set(planted)
    for rel in sorted(missed):
        print(f"self-test: planted include not caught: {rel}")
    for rel in sorted(wrong):
        print(f"self-test: clean include refused: {rel}")
    return 1 if missed or wrong else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} include(s) against the layering")
        return 1
    print("layer check: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

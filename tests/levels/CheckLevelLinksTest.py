#!/usr/bin/env python3
"""The link check on small built levels: low, middle (uses low), top (uses
middle) and side (uses low), each one function in its own library. Levels
that call only what they use pass; a call up or sideways fails with a line
naming the function and both levels, even when the function is declared in
the calling level's own header (what the include check cannot see).

The compiler, archiver and nm come from CXX, AR and NM (default c++, ar, nm)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check-level-links.py")
TOOLS = {name: os.environ.get(name, default) for name, default in (("CXX", "c++"), ("AR", "ar"), ("NM", "nm"))}

USES = {"low": "nothing", "middle": "low", "top": "middle", "side": "low"}
IN_ORDER = {
    "low": "#include <cstring>\nint Low(const char* text) { return static_cast<int>(std::strlen(text)); }\n",
    "middle": "int Low(const char*);\nint Middle() { return Low(\"middle\"); }\n",
    "top": "int Middle();\nint Top() { return Middle() + 1; }\n",
    "side": "int Low(const char*);\nint Side() { return Low(\"side\"); }\n",
}


class CheckLevelLinksTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="corvelle level links é ")
        self.build = os.path.join(self.root, "build")
        os.makedirs(self.build)
        for level, uses in USES.items():
            self.write(f"{level}/README.md", f"# {level}\nUses: {uses}\n")
            self.write(f"{level}/{level.title()}.cpp", IN_ORDER[level])

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)

    def build_levels(self):
        for level in USES:
            folder = os.path.join(self.root, level)
            objects = []
            for name in sorted(os.listdir(folder)):
                if name.endswith(".cpp"):
                    target = os.path.join(self.build, f"{level}-{name}.o")
                    subprocess.run([TOOLS["CXX"], "-I", self.root, "-c", os.path.join(folder, name), "-o", target],
                                   check=True)
                    objects.append(target)
            subprocess.run([TOOLS["AR"], "qc", os.path.join(self.build, f"libcorvelle_{level}.a")] + objects,
                           check=True)

    def run_check(self):
        self.build_levels()
        return subprocess.run([sys.executable, CHECK, self.root, self.build, TOOLS["NM"]],
                              capture_output=True, text=True)

    def test_levels_that_call_only_what_they_use_pass(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_a_call_up_or_sideways_fails_naming_the_function_and_both_levels(self):
        cases = [
            ("a call up, declared in the caller's own header", "low/Up.cpp",
             '#include "low/Hook.h"\nint Up() { return Hook(); }\n', "top/Hook.cpp", "Hook()", "top", "low"),
            ("a call sideways", "side/Across.cpp", "int Middle();\nint Across() { return Middle(); }\n", None,
             "Middle()", "middle", "side"),
        ]
        for what, path, text, definition, function, owner, caller in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.write(path, text)
                if definition:
                    self.write("low/Hook.h", "int Hook();\n")
                    self.write(definition, '#include "low/Hook.h"\nint Hook() { return 2; }\n')
                result = self.run_check()
                self.assertEqual(result.returncode, 1, what)
                self.assertIn(function, result.stderr)
                self.assertIn(f"defined by level {owner}, which level {caller} does not use", result.stderr)


if __name__ == "__main__":
    unittest.main()

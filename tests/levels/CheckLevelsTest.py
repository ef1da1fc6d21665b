#!/usr/bin/env python3
"""The level check on a small tree: three levels (low, middle with a Win32
half, top) that keep their order pass; each kind of fault added to a copy of
the tree fails with a line naming the file."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check-levels.py")
FIXTURE = os.path.join(HERE, "..", "fixtures", "levels")


class CheckLevelsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="corvelle-levels-")
        self.tree = os.path.join(self.root, "tree")
        shutil.copytree(FIXTURE, self.tree)

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)

    def run_check(self):
        return subprocess.run([sys.executable, CHECK, self.tree], capture_output=True, text=True)

    def test_a_tree_in_order_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_each_fault_fails_naming_its_file(self):
        cases = [
            ("an include that goes up", "low/Up.cpp", '#include "middle/Middle.h"\n', "low/Up.cpp:1"),
            ("an include that goes sideways", "side/Side.cpp", '#include "middle/Middle.h"\n', "side/Side.cpp:1"),
            ("windows.h in a portable folder", "middle/Portable.cpp", "#include <Windows.h>\n",
             "middle/Portable.cpp:1"),
            ("Win32 code from a portable file", "top/Shell.cpp", '#include "middle/win32/Window.cpp"\n',
             "top/Shell.cpp:1"),
            ("a circle of levels", "low/README.md", "# low\nUses: top\n", "circle"),
            ("a level that does not exist", "top/README.md", "# top\nUses: middle, nowhere\n", "nowhere"),
        ]
        for what, path, text, named in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                if what == "an include that goes sideways":
                    self.write("side/README.md", "# side\nUses: low\n")
                self.write(path, text)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, what)
                self.assertIn(named, result.stderr)

    def test_files_outside_every_level_may_include_any_level(self):
        self.write("tool/Main.cpp", '#include "top/Top.cpp"\n#include "low/Low.h"\n')
        self.assertEqual(self.run_check().returncode, 0)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The layer check passes on the tree, and fails once an include or a link goes up a layer."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "layers")
KNOWN = os.path.join(SOURCE, "scripts", "layers-known")
FOLDERS = ["core", "engine", "platform", "shell", "locale", "profile", "gameplay", "online", "tournament", "economy",
           "ads", "services", "wsa"]


def run(root, known):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, "--known", known], capture_output=True, text=True)
    return done.returncode, done.stdout


class LayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layers-")
        for folder in FOLDERS:
            shutil.copytree(os.path.join(SOURCE, folder), os.path.join(self.root, folder),
                            ignore=shutil.ignore_patterns("*.png", "*.xml", "*.md"))
        self.known = os.path.join(self.root, "known")
        shutil.copy(KNOWN, self.known)

    def tearDown(self):
        shutil.rmtree(self.root)

    def plant(self, path, line):
        with open(os.path.join(self.root, path), "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def test_the_tree_passes(self):
        code, out = run(self.root, self.known)
        self.assertEqual(code, 0, out)

    def test_an_upward_include_fails_with_its_file_and_layers(self):
        cases = [
            ("core/Log.h", '#include "shell/MainMenu.h"', "the core layer may not include the shell layer"),
            ("profile/UserProfile.h", '#include "engine/Component.h"', "the models layer may not include the engine layer"),
            ("gameplay/rules/Rulebook.h", '#include "gameplay/screen/Gameplay.h"', "the rules layer may not include the scenes layer"),
            ("online/AwsRest.cpp", '#include "tournament/TournamentRules.h"', "online may not include tournament, which comes after it"),
            ("engine/Scene.h", '#include "platform/App.h"', "the engine layer may not include the platform layer"),
        ]
        for path, include, why in cases:
            with self.subTest(path=path):
                original = open(os.path.join(self.root, path), encoding="utf-8").read()
                self.plant(path, include)
                code, out = run(self.root, self.known)
                self.assertEqual(code, 1, out)
                self.assertIn(path + ":", out)
                self.assertIn(why, out)
                open(os.path.join(self.root, path), "w", encoding="utf-8").write(original)

    def test_an_upward_link_fails(self):
        self.plant("economy/CMakeLists.txt", "tessivo_library(economy_extra core shell)")
        code, out = run(self.root, self.known)
        self.assertEqual(code, 1, out)
        self.assertIn("economy/CMakeLists.txt: links library shell: the models layer may not link the shell layer", out)

    def test_a_known_include_that_is_gone_must_leave_the_list(self):
        with open(self.known, "a", encoding="utf-8") as out:
            out.write("core/Log.h -> shell/MainMenu.h\n")
        code, out = run(self.root, self.known)
        self.assertEqual(code, 1, out)
        self.assertIn('"core/Log.h -> shell/MainMenu.h" is gone', out)


if __name__ == "__main__":
    unittest.main()

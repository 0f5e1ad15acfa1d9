#!/usr/bin/env python3
"""How the hardening test reads the flags of a build's compile commands."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parent / "fortify_check.py"


def verdict(*commands):
    with tempfile.NamedTemporaryFile("w", suffix=".json") as file:
        json.dump([{"file": f"u{i}.cpp", "command": command} for i, command in enumerate(commands)], file)
        file.flush()
        return subprocess.run([sys.executable, "-B", SCRIPT, file.name], capture_output=True).returncode


class Verdicts(unittest.TestCase):
    CASES = [
        ("the build type's flags", ["g++ -O2 -g -D_FORTIFY_SOURCE=2 -c a.cpp"], 0),
        ("a distribution's, through -Wp,", ["g++ -g -O2 -Wp,-D_FORTIFY_SOURCE=3 -c a.cpp"], 0),
        ("optimised without FORTIFY", ["g++ -O2 -c a.cpp"], 1),
        ("FORTIFY undefined after", ["g++ -O2 -D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE -c a.cpp"], 1),
        ("FORTIFY set to 0", ["g++ -O2 -D_FORTIFY_SOURCE=0 -c a.cpp"], 1),
        ("one unit left out", ["g++ -O2 -D_FORTIFY_SOURCE=2 -c a.cpp", "g++ -O2 -c b.cpp"], 1),
        ("optimisation turned off last", ["g++ -O2 -D_FORTIFY_SOURCE=2 -O0 -c a.cpp",
                                          "g++ -O2 -D_FORTIFY_SOURCE=2 -c b.cpp"], 1),
        ("not optimised at all (Debug)", ["g++ -g -c a.cpp", "g++ -O0 -c b.cpp"], 77),
    ]

    def test_verdicts(self):
        for name, commands, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(verdict(*commands), expected)


if __name__ == "__main__":
    unittest.main()

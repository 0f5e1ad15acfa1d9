"""The words of testlib.sh for the system tests written in Python.

A test that cannot run here ends with skip(), status 77, which CTest counts
as a skip (zelqua_skip_code in tests/CMakeLists.txt); form_facts() reads what
form/form_facts.py wrote of the form into the build tree.
"""
import json
import os
import shutil
import sys
from pathlib import Path

SKIP_STATUS = 77


def skip(reason):
    """Ends the test as skipped, saying what is missing."""
    print(f"SKIP: {reason}")
    sys.exit(SKIP_STATUS)


def need_program(*names):
    """Skips unless every program is on PATH (or is a path to one)."""
    for name in names:
        if shutil.which(name) is None:
            skip(f"{name} is not installed")


def form_facts():
    """The form's window and controls (form_facts.json beside the shell facts
    that CTest names in ZELQUA_FORM_FACTS)."""
    shell_facts = os.environ.get("ZELQUA_FORM_FACTS", "")
    if not shell_facts:
        sys.exit("ZELQUA_FORM_FACTS is not set: it names build/TREE/form/form_facts.sh")
    with open(Path(shell_facts).with_suffix(".json"), encoding="utf-8") as facts:
        return json.load(facts)

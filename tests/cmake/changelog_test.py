#!/usr/bin/env python3
"""The changelog reader: the releases it finds, the dates it writes for
Debian and for SOURCE_DATE_EPOCH, what it makes of an item's text, and the
changelogs it refuses."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "cmake" / "changelog.py"
sys.dont_write_bytecode = True
sys.path.insert(0, str(SCRIPT.parent))
import changelog  # noqa: E402

FIXTURE = """\
# Changelog

Any text at all: [links](#here); semicolons, ## not a heading.

## Unreleased

- Not yet out, and left out.

## 1.10 - 2000-02-29

- Two lines
  joined, with `code` & <angle brackets>; [brackets] too.
- One line.
    Indented deeper, still the same item.

Prose after the list is no item.

## 1.9 - 1969-12-31

- The oldest.
"""


class Dates(unittest.TestCase):
    # Across the turns of months and years, leap days (2000 had one, 1900 did
    # not) and the days before 1970.
    CASES = [
        ("1970-01-01", 0, "Thu, 01 Jan 1970 00:00:00 +0000"),
        ("1969-12-31", -1, "Wed, 31 Dec 1969 00:00:00 +0000"),
        ("1900-02-28", -25509, "Wed, 28 Feb 1900 00:00:00 +0000"),
        ("1900-03-01", -25508, "Thu, 01 Mar 1900 00:00:00 +0000"),
        ("2000-02-29", 11016, "Tue, 29 Feb 2000 00:00:00 +0000"),
        ("2000-03-01", 11017, "Wed, 01 Mar 2000 00:00:00 +0000"),
        ("2026-12-15", 20802, "Tue, 15 Dec 2026 00:00:00 +0000"),
        ("2100-12-31", 47846, "Fri, 31 Dec 2100 00:00:00 +0000"),
    ]

    def test_epoch_and_trailer(self):
        for text, days, trailer in self.CASES:
            with self.subTest(text):
                date = changelog.parse_date("1", text)
                self.assertEqual(changelog.epoch(date), days * 86400)
                self.assertEqual(changelog.rfc2822(date), trailer)

    def test_refused_dates(self):
        for text in ["2026-2-15", "15.12.2026", "2026-02-30", "1900-02-29", "2026-13-01"]:
            with self.subTest(text), self.assertRaises(changelog.ChangelogError):
                changelog.parse_date("1", text)


class Parsing(unittest.TestCase):
    def test_releases_items_and_unreleased(self):
        releases = changelog.parse(FIXTURE)
        self.assertEqual([(r.version, r.date.isoformat()) for r in releases],
                         [("1.10", "2000-02-29"), ("1.9", "1969-12-31")])
        self.assertEqual(releases[0].items, [
            "Two lines\njoined, with code & <angle brackets>; [brackets] too.",
            "One line.\nIndented deeper, still the same item.",
        ])

    def test_refused_changelogs(self):
        cases = {
            "no release": "# Changelog\n\n## Unreleased\n\n- soon\n",
            "unreleased below a release": "## 1.1 - 2026-12-15\n\n- a\n\n## Unreleased\n",
            "a heading of neither kind": "## 1.2 (not yet released)\n\n## 1.1 - 2026-12-15\n",
            "a version that is no number": "## one - 2026-12-15\n",
            "a day that is not there": "## 1.1 - 2026-02-30\n",
        }
        for name, text in cases.items():
            with self.subTest(name), self.assertRaises(changelog.ChangelogError):
                changelog.parse(text)


class Outputs(unittest.TestCase):
    def test_debian_changelog(self):
        text = changelog.debian_changelog(changelog.parse(FIXTURE), "A B <a@b.invalid>")
        self.assertEqual(text, """\
zelqua (1.10) unstable; urgency=medium

  * Two lines
    joined, with code & <angle brackets>; [brackets] too.
  * One line.
    Indented deeper, still the same item.

 -- A B <a@b.invalid>  Tue, 29 Feb 2000 00:00:00 +0000

zelqua (1.9) unstable; urgency=medium

  * The oldest.

 -- A B <a@b.invalid>  Wed, 31 Dec 1969 00:00:00 +0000
""")

    def test_appstream_escapes_and_joins(self):
        xml = changelog.appstream_releases(changelog.parse(FIXTURE))
        self.assertTrue(xml.startswith('<release version="1.10" date="2000-02-29">\n      <description>'))
        self.assertIn("<li>Two lines joined, with code &amp; &lt;angle brackets&gt;; [brackets] too.</li>", xml)
        self.assertTrue(xml.endswith("    </release>"))
        self.assertEqual(xml.count("<release "), 2)

    def test_command_writes_both_and_prints_version_and_epoch(self):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            (scratch / "CHANGELOG.md").write_text(FIXTURE, encoding="utf-8")
            run = subprocess.run(
                [sys.executable, "-B", SCRIPT, scratch / "CHANGELOG.md", "M <m@x.invalid>",
                 scratch / "debian" / "changelog", scratch / "releases.xml"],
                capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stdout, f"1.10;{11016 * 86400}")
            self.assertTrue((scratch / "debian" / "changelog").read_text().startswith("zelqua (1.10)"))
            self.assertIn("<release ", (scratch / "releases.xml").read_text())

            (scratch / "CHANGELOG.md").write_text("## Unreleased\n", encoding="utf-8")
            run = subprocess.run(
                [sys.executable, "-B", SCRIPT, scratch / "CHANGELOG.md", "M", scratch / "d", scratch / "r"],
                capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("no release heading", run.stderr)


if __name__ == "__main__":
    unittest.main()

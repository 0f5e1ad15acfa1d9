#!/usr/bin/env python3
"""Reads CHANGELOG.md, the one place a release is written down.

Its releases are headings `## VERSION - YYYY-MM-DD`, newest first, each
followed by a list; an item runs on over lines indented by blanks. A heading
`## Unreleased` above them gathers what the next release will bring, and is
left out of everything made here. Any other text is the reader's alone.

    changelog.py CHANGELOG.md MAINTAINER DEBIAN_CHANGELOG APPSTREAM_RELEASES

writes Debian's changelog of the package and the <release> elements of the
AppStream description, and prints `VERSION;EPOCH` for CMake: the newest
release's version and its day in seconds since 1970, the SOURCE_DATE_EPOCH
of a reproducible build.
"""

import calendar
import datetime
import email.utils
import html
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

UNRELEASED = re.compile(r"^## Unreleased\s*$")
RELEASE = re.compile(r"^## (\S+) - (\S+)\s*$")
ITEM = re.compile(r"^- (.*)$")
CONTINUED = re.compile(r"^ {2,}(\S.*)$")


class ChangelogError(Exception):
    pass


@dataclass
class Release:
    version: str
    date: datetime.date
    items: list = field(default_factory=list)


def parse_date(version, text):
    """A release's day, which must be a real one written YYYY-MM-DD."""
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", text):
        raise ChangelogError(f"release {version} has no date of the form YYYY-MM-DD: {text}")
    try:
        return datetime.date.fromisoformat(text)
    except ValueError as error:
        raise ChangelogError(f"release {version}: {text} is no day of the calendar ({error})") from None


def parse(text):
    """The releases, newest first, each item with its lines joined by LF."""
    releases = []
    item_lines = None
    in_unreleased = False
    for number, line in enumerate(text.splitlines(), 1):
        if UNRELEASED.match(line):
            if releases:
                raise ChangelogError(f"line {number}: the Unreleased section must come before every release")
            in_unreleased = True
            item_lines = None
        elif line.startswith("## "):
            heading = RELEASE.match(line)
            if not heading:
                raise ChangelogError(
                    f"line {number}: a release heading reads '## VERSION - YYYY-MM-DD' or '## Unreleased': {line}")
            version, date = heading.groups()
            if not re.fullmatch(r"[0-9]+(\.[0-9]+)*", version):
                raise ChangelogError(f"line {number}: {version} is not a version of numbers and dots")
            releases.append(Release(version, parse_date(version, date)))
            in_unreleased = False
            item_lines = None
        elif in_unreleased or not releases:
            continue
        elif match := ITEM.match(line):
            item_lines = [match.group(1)]
            releases[-1].items.append(item_lines)
        elif item_lines is not None and (match := CONTINUED.match(line)):
            item_lines.append(match.group(1))
        else:
            item_lines = None
    if not releases:
        raise ChangelogError("no release heading of the form '## VERSION - YYYY-MM-DD'")
    for release in releases:
        # A Markdown code span loses its backticks, which neither output shows.
        release.items = ["\n".join(lines).replace("`", "") for lines in release.items]
    return releases


def rfc2822(date):
    """The day as Debian's changelog trailer writes it, at midnight UTC."""
    moment = datetime.datetime(date.year, date.month, date.day, tzinfo=datetime.timezone.utc)
    return email.utils.format_datetime(moment)


def epoch(date):
    return calendar.timegm(date.timetuple())


def debian_changelog(releases, maintainer):
    entries = []
    for release in releases:
        items = "".join("  * " + item.replace("\n", "\n    ") + "\n" for item in release.items)
        entries.append(f"zelqua ({release.version}) unstable; urgency=medium\n\n{items}\n"
                       f" -- {maintainer}  {rfc2822(release.date)}\n")
    return "\n".join(entries)


def appstream_releases(releases):
    """The <release> elements, indented to sit inside <releases>."""
    lines = []
    for release in releases:
        lines.append(f'    <release version="{release.version}" date="{release.date.isoformat()}">')
        lines += ["      <description>", "        <ul>"]
        for item in release.items:
            lines.append("          <li>" + html.escape(item.replace("\n", " "), quote=False) + "</li>")
        lines += ["        </ul>", "      </description>", "    </release>"]
    return "\n".join(lines).strip()


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, maintainer, debian_out, appstream_out = argv[1:]
    try:
        releases = parse(Path(source).read_text(encoding="utf-8"))
    except ChangelogError as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    Path(debian_out).parent.mkdir(parents=True, exist_ok=True)
    Path(debian_out).write_text(debian_changelog(releases, maintainer), encoding="utf-8")
    Path(appstream_out).write_text(appstream_releases(releases), encoding="utf-8")
    print(f"{releases[0].version};{epoch(releases[0].date)}", end="")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

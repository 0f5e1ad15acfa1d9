#!/usr/bin/env python3
"""A build writes nothing inside the source folder but in its own build folder.

    source_tree_clean.py snapshot SOURCE BUILD LIST   at configure: what is there
    source_tree_clean.py check SOURCE BUILD LIST      after the build and its
                                                      tests: fails on every
                                                      path added since

The build folder BUILD, the places that .gitignore names (the presets' build
folders, the web page's npm modules) and a distribution's debian/ are the
builders' own and are not looked into; what a developer had lying about
before the configure is in the snapshot, so only what the build and the
tests added counts.
"""

import fnmatch
import os
import sys
from pathlib import Path


def ignore_patterns(source):
    """.gitignore's patterns as (anchored, pattern) pairs, folders' slashes dropped."""
    patterns = []
    gitignore = source / ".gitignore"
    if gitignore.exists():
        for line in gitignore.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if line and not line.startswith(("#", "!")):
                patterns.append((line.startswith("/"), line.strip("/")))
    return patterns + [(True, ".git"), (True, "debian")]


def ignored(relative, patterns):
    for anchored, pattern in patterns:
        if anchored and fnmatch.fnmatchcase(relative, pattern):
            return True
        if not anchored and fnmatch.fnmatchcase(os.path.basename(relative), pattern):
            return True
    return False


def listing(source, build):
    patterns = ignore_patterns(source)
    if build.is_relative_to(source) and build != source:
        patterns.append((True, str(build.relative_to(source))))
    paths = []
    for folder, folders, files in os.walk(source):
        for name in sorted(folders + files):
            relative = os.path.relpath(os.path.join(folder, name), source)
            if ignored(relative, patterns):
                if name in folders:
                    folders.remove(name)
                continue
            paths.append(relative)
    return sorted(paths)


def main(argv):
    if len(argv) != 5 or argv[1] not in ("snapshot", "check"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    command, snapshot = argv[1], Path(argv[4])
    source, build = (Path(path).resolve() for path in argv[2:4])
    if command == "snapshot":
        snapshot.parent.mkdir(parents=True, exist_ok=True)
        snapshot.write_text("".join(path + "\n" for path in listing(source, build)), encoding="utf-8")
        return 0
    before = set(snapshot.read_text(encoding="utf-8").splitlines())
    added = [path for path in listing(source, build) if path not in before]
    if added:
        print(f"the build or its tests wrote into the source folder {source}:", file=sys.stderr)
        for path in added:
            print(f"  {path}", file=sys.stderr)
        print("(a file of your own made since the configure counts too: configure again to take it in)",
              file=sys.stderr)
        return 1
    print(f"source folder: nothing added since the configure ({len(before)} paths)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

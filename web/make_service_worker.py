#!/usr/bin/env python3
"""Writes sw.js, which caches every file of the site under a name made from
their contents: a release that changes any file gets a new cache.

    make_service_worker.py SW.js.in SITE_DIR
"""
import hashlib
import json
import sys
from pathlib import Path

WORKER = "sw.js"


def main(template, site):
    root = Path(site)
    files = sorted(str(p.relative_to(root)) for p in root.rglob("*")
                   if p.is_file() and p.name != WORKER)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (root / name).read_bytes())
    worker = (Path(template).read_text(encoding="utf-8")
              .replace("@SITE_VERSION@", digest.hexdigest()[:16])
              .replace("@SITE_FILES@", json.dumps(["./"] + files)))
    (root / WORKER).write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])

#!/usr/bin/env python3
"""A distribution maintainer's build of the release tarball, as Debian builds it.

    python3 scripts/maintainer_build.py debian12|debian13 [--junit FILE]

The tarball is the tree as committed (with what is changed but not yet
committed), packed by scripts/dist.sh. Its packaging is the minimal one in
tests/packaging/debian, with tests/packaging/NAME.lintian-overrides added to
its lintian overrides where a release has some of its own. The build runs in
a throw-away Debian root that holds build-essential and the packaging's
build dependencies alone: an overlay on a root kept in
build/maintainer/NAME/root, which is made with debootstrap on first use and
brought up to date when the build dependencies change (the only steps that
download). Then, with no network (a network namespace of its own), no
display, as an ordinary user and with HOME=/nonexistent:

  build         dpkg-buildpackage -us -uc, source and binary packages, with
                dh_auto_test running the tests, which must pass or skip
  second build  the same again in the same tree, which the first must have
                left as it found it (its tests already ran in the first)
  lintian       lintian on both packages, installed then from what the
                preparation downloaded: no error and no warning

DEB_BUILD_OPTIONS from the environment is passed on (nocheck, say, to look
at the other steps while a test is red). Each step is a test case in the
JUnit file, by default build/maintainer/NAME/junit.xml; the logs and
packages are kept in build/maintainer/NAME/out. Needs root, which makes and
mounts the roots. Stopped with SIGTERM, it unmounts what it mounted.
"""

import argparse
import contextlib
import email.utils
import datetime
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True
SOURCE = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SOURCE / "cmake"))
import changelog  # noqa: E402

SUITES = {"debian12": "bookworm", "debian13": "trixie"}
PACKAGING = SOURCE / "tests" / "packaging" / "debian"
USER = "builder"
PATH = "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"


class StepFailed(Exception):
    pass


def shell(code, *arguments):
    """Runs bash code with the project's root helpers (scripts/chroot.sh) at hand."""
    script = f'source "{SOURCE}/scripts/common.sh" && source "{SOURCE}/scripts/chroot.sh" && {code}'
    subprocess.run(["bash", "-c", script, "bash", *map(str, arguments)], check=True)


def in_root(root, *command, user=None, network=True, log=None, env=()):
    """Runs a command inside the root with a bare environment; without a
    network it runs in a network namespace of its own, with no device but
    loopback."""
    chroot = ["chroot"] + ([f"--userspec={user}:{user}"] if user else []) + [str(root)]
    environment = ["/usr/bin/env", "-i", f"PATH={PATH}", "LANG=C.UTF-8",
                   "HOME=/nonexistent" if user else "HOME=/root", *env]
    full = ([] if network else ["unshare", "--net"]) + chroot + environment + list(command)
    with open(log, "a", encoding="utf-8") if log else contextlib.nullcontext() as output:
        return subprocess.run(full, stdin=subprocess.DEVNULL, stdout=output,
                              stderr=subprocess.STDOUT if log else None, check=False).returncode


def tail(log, lines=60):
    with open(log, encoding="utf-8", errors="replace") as file:
        return "".join(file.readlines()[-lines:])


class MaintainerBuild:
    def __init__(self, name):
        self.name = name
        self.suite = SUITES[name]
        self.base = SOURCE / "build" / "maintainer" / name
        self.root = self.base / "root"
        self.scratch = self.base / "run"
        self.merged = self.scratch / "root"
        self.out = self.base / "out"
        self.cases = []

    # The kept root: debootstrap once, then the build dependencies whenever
    # the packaging's list of them changes.

    def prepare(self):
        self.base.mkdir(parents=True, exist_ok=True)
        if not (self.base / "root.done").exists():
            (self.base / "packages.done").unlink(missing_ok=True)
            shell('install_missing --no-install-recommends -- debootstrap && make_debian_root "$1" "$2" "$3"',
                  self.suite, self.root, self.base / "debootstrap.log")
            # Nothing here has to survive a power cut, and nothing reads the
            # installed packages' documentation.
            (self.root / "etc/dpkg/dpkg.cfg.d/zelqua").write_text(
                "force-unsafe-io\npath-exclude=/usr/share/doc/*\npath-exclude=/usr/share/info/*\n")
            subprocess.run(["chroot", self.root, "useradd", "--no-create-home", "--home-dir", "/nonexistent",
                            "--shell", "/bin/sh", USER], check=True)
            (self.base / "root.done").touch()
        wanted = self.suite + "\n" + (PACKAGING / "control").read_text(encoding="utf-8")
        stamp = self.base / "packages.done"
        if stamp.exists() and stamp.read_text(encoding="utf-8") == wanted:
            return
        log = self.base / "packages.log"
        log.unlink(missing_ok=True)
        packaging = self.root / "tmp/zelqua-packaging"
        shutil.rmtree(packaging, ignore_errors=True)
        shutil.copytree(PACKAGING, packaging / "debian")
        try:
            shell('mount_machine_trees "$1"', self.root)
            commands = [
                ["dpkg", "--configure", "-a"],
                ["apt-get", "update", "-q"],
                ["apt-get", "install", "-y", "-q", "--no-install-recommends", "build-essential", "dpkg-dev"],
                ["apt-get", "build-dep", "-y", "-q", "--no-install-recommends", "/tmp/zelqua-packaging"],
                # lintian is fetched now and installed only after the builds,
                # so that they see the build dependencies alone.
                ["apt-get", "install", "-y", "-q", "--download-only", "--no-install-recommends", "lintian"],
            ]
            for command in commands:
                if in_root(self.root, *command, log=log, env=["DEBIAN_FRONTEND=noninteractive"]) != 0:
                    raise StepFailed(f"{' '.join(command)} failed in {self.root}:\n{tail(log)}")
        finally:
            shell('stop_processes_under "$1"; unmount_under "$1"', self.root)
            shutil.rmtree(packaging, ignore_errors=True)
        stamp.write_text(wanted, encoding="utf-8")

    # The throw-away root: an overlay on the kept one, its changes in scratch.

    def mount_overlay(self):
        self.unmount_overlay()
        for folder in ("changes", "work", "root"):
            (self.scratch / folder).mkdir(parents=True)
        subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                        f"lowerdir={self.root},upperdir={self.scratch}/changes,workdir={self.scratch}/work",
                        self.merged], check=True)
        shell('mount_machine_trees "$1"', self.merged)

    def unmount_overlay(self):
        if self.scratch.exists():
            shell('stop_processes_under "$1"; unmount_under "$1" && rm -rf --one-file-system "$1"', self.scratch)

    def lay_out_tarball(self):
        """The tarball as the orig tarball beside its unpacked tree, with the
        packaging and a changelog entry for the tarball's version."""
        self.mount_overlay()
        tarball = Path(subprocess.run(["bash", SOURCE / "scripts/dist.sh", "--work-tree", self.scratch / "dist"],
                                      check=True, capture_output=True, text=True).stdout.strip())
        build = self.merged / "build"
        build.mkdir()
        subprocess.run(["tar", "-C", build, "-xf", tarball], check=True)
        tree = build / tarball.name.removesuffix(".tar.xz")
        release = changelog.parse((tree / "CHANGELOG.md").read_text(encoding="utf-8"))[0]
        shutil.copy(tarball, build / f"zelqua_{release.version}.orig.tar.xz")
        shutil.copytree(PACKAGING, tree / "debian")
        release_overrides = PACKAGING.parent / f"{self.name}.lintian-overrides"
        if release_overrides.exists():
            with open(tree / "debian/zelqua.lintian-overrides", "a", encoding="utf-8") as overrides:
                overrides.write(release_overrides.read_text(encoding="utf-8"))
        day = datetime.datetime.combine(release.date, datetime.time(), datetime.timezone.utc)
        (tree / "debian/changelog").write_text(
            f"zelqua ({release.version}-1) unstable; urgency=medium\n\n"
            f"  * Upstream release {release.version}.\n\n"
            f" -- Zelqua developers <zelqua@packages.invalid>  {email.utils.format_datetime(day)}\n",
            encoding="utf-8")
        subprocess.run(["chroot", self.merged, "chown", "-R", f"{USER}:{USER}", "/build"], check=True)
        self.version = f"{release.version}-1"
        self.tree = "/build/" + tree.name

    def dpkg_buildpackage(self, log, *options):
        Path(log).unlink(missing_ok=True)
        jobs = min(os.cpu_count() or 1, 8)
        options = " ".join([f"parallel={jobs}", *options, os.environ.get("DEB_BUILD_OPTIONS", "")])
        status = in_root(self.merged, "sh", "-c", f"cd {self.tree} && dpkg-buildpackage -us -uc", user=USER,
                         network=False, log=log, env=[f"DEB_BUILD_OPTIONS={options}"])
        if status != 0:
            try:
                verdict = f" ({tests_summary(log)})"
            except StepFailed:
                verdict = ""
            raise StepFailed(f"dpkg-buildpackage exited with {status}{verdict}:\n{tail(log)}")
        return "tests left out (nocheck)" if "nocheck" in options.split() else tests_summary(log)

    def lintian(self, log):
        Path(log).unlink(missing_ok=True)
        if in_root(self.merged, "apt-get", "install", "-y", "-q", "--no-download", "--no-install-recommends",
                   "lintian", network=False, log=log, env=["DEBIAN_FRONTEND=noninteractive"]) != 0:
            raise StepFailed(f"lintian would not install from what the preparation fetched:\n{tail(log)}")
        report = self.scratch / "lintian.txt"
        status = in_root(self.merged, "lintian", "--fail-on", "error,warning",
                         f"/build/zelqua_{self.version}_{architecture()}.changes", user=USER, network=False,
                         log=report)
        text = report.read_text(encoding="utf-8", errors="replace")
        with open(log, "a", encoding="utf-8") as file:
            file.write(text)
        serious = [line for line in text.splitlines() if line[:3] in ("E: ", "W: ")]
        if status != 0 or serious:
            raise StepFailed(f"lintian (exit status {status}):\n{text}")
        return f"{len(text.splitlines())} lines of notes below warnings" if text.strip() else "no tags"

    def step(self, name, action, *arguments):
        started = time.monotonic()
        print(f"{self.name}: {name}...", flush=True)
        try:
            detail = action(*arguments)
            failure = None
        except (StepFailed, subprocess.CalledProcessError) as error:
            detail, failure = None, str(error)
        seconds = time.monotonic() - started
        self.cases.append((name, seconds, failure))
        print(f"{self.name}: {name} {'passed' if failure is None else 'FAILED'} in {seconds:.0f} s"
              + (f": {detail}" if detail else ""), flush=True)
        if failure:
            print(failure, file=sys.stderr, flush=True)
        return failure is None

    def run(self):
        self.out.mkdir(parents=True, exist_ok=True)
        with open(self.base / "lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not self.step("prepare the root", self.prepare):
                return False
            try:
                passed = (self.step("tarball", self.lay_out_tarball)
                          and self.step("build", self.dpkg_buildpackage, self.out / "build.log")
                          and self.step("second build", self.dpkg_buildpackage, self.out / "second-build.log", "nocheck")
                          and self.step("lintian", self.lintian, self.out / "lintian.log"))
                for package in (self.merged / "build").glob("zelqua*"):
                    if package.is_file():
                        shutil.copy(package, self.out)
                return passed
            finally:
                self.unmount_overlay()

    def write_junit(self, path):
        suite = ElementTree.Element("testsuite", name=f"maintainer-{self.name}", tests=str(len(self.cases)),
                                    failures=str(sum(1 for case in self.cases if case[2])), skipped="0",
                                    time=f"{sum(case[1] for case in self.cases):.1f}")
        for name, seconds, failure in self.cases:
            # The status as CTest writes it, which the test command's runner reads.
            case = ElementTree.SubElement(suite, "testcase", classname=f"maintainer.{self.name}", name=name,
                                          time=f"{seconds:.1f}", status="fail" if failure else "run")
            if failure:
                ElementTree.SubElement(case, "failure", message=failure.splitlines()[0]).text = failure
        path.parent.mkdir(parents=True, exist_ok=True)
        ElementTree.ElementTree(suite).write(path, encoding="utf-8", xml_declaration=True)


def architecture():
    return subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True, text=True).stdout.strip()


def tests_summary(log):
    """CTest's verdict in dh_auto_test's output, with the tests that it
    skipped and those that failed."""
    lines = Path(log).read_text(encoding="utf-8", errors="replace").splitlines()
    verdicts = [line.strip() for line in lines if "tests passed," in line]
    if not verdicts:
        raise StepFailed("dh_auto_test ran no tests")
    listed = {}
    for line in lines:
        if match := re.match(r"^\s+\d+ - (\S+) \((\w[\w ]*)\)", line):
            listed.setdefault(match.group(2).lower(), []).append(match.group(1))
    return "; ".join([verdicts[-1]] + [f"{state}: {', '.join(names)}" for state, names in listed.items()])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("name", choices=sorted(SUITES))
    parser.add_argument("--junit", type=Path)
    arguments = parser.parse_args()
    if os.geteuid() != 0:
        print("the maintainer's build makes and mounts roots: run it as root", file=sys.stderr)
        return 2
    # A runner that stops the build ends it through its finally clauses,
    # which unmount the throw-away root.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    build = MaintainerBuild(arguments.name)
    try:
        passed = build.run()
    finally:
        build.write_junit(arguments.junit or build.base / "junit.xml")
    print(f"maintainer build on {arguments.name}: {'passed' if passed else 'FAILED'}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The test command's runner, started by scripts/test.sh once it has installed
what is missing:

    python3 -B scripts/test_runner.py [TREE...]

It builds trees of CMakePresets.json under build/ and runs their tests through
CTest in lanes (see LANES), stops the lanes still running when a tree fails,
and prints, however it ends, a table of the trees it ran. Each step of a lane
(a build, a test run) runs in a session of its own, so that stopping a lane is
ending that step's process group: what a test mounted or started outside its
group is ended by the test's own trap or fixture.
"""

import dataclasses
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build")
RESULTS = os.path.join(BUILD, "test-results")
JOBS = str(len(os.sched_getaffinity(0)))

# How long the steps of a stopped lane have to run their traps (unmounting,
# ending a Wine server, a virtual display) before their groups are killed.
STOP_GRACE_SECONDS = 60


@dataclasses.dataclass(frozen=True)
class Tree:
    """A tree of the test command: how it is built, how its tests run and
    where CTest writes its results. Commands run in the clone's folder."""

    name: str
    lane: str
    build: tuple = ()  # commands, one after another; none for a tree that builds itself
    test: tuple = ()  # the command that runs its tests
    junit: str = ""  # CTest's JUnit file, written by the test command
    setup: tuple = ()  # commands run first, before any lane, where the tree is chosen
    prepare: tuple = ()  # a command run as a lane of its own from the start


def preset_tree(name, lane):
    """A tree of CMakePresets.json: its configure, build and test presets share
    its name."""
    junit = os.path.join(RESULTS, f"{name}.xml")
    return Tree(
        name=name,
        lane=lane,
        build=(
            ("cmake", "--preset", name),
            ("cmake", "--build", "--preset", name, "--parallel", JOBS),
        ),
        test=("ctest", "--preset", name, "--parallel", JOBS, "--output-junit", junit),
        junit=junit,
    )


def root_tree(name, lane, root, tree, prepare, test):
    """A tree built and tested inside a Debian 13 root (build/ROOT/root) by
    scripts/debian13.sh, with the verbs that prepare the root and test the tree
    there (its build folder /build/TREE)."""
    return Tree(
        name=name,
        lane=lane,
        test=DEBIAN13 + (test,),
        junit=os.path.join(BUILD, root, "root", "build", tree, "ctest-junit.xml"),
        prepare=DEBIAN13 + (prepare,),
    )


def maintainer_tree(release):
    """The release tarball built as a distribution builds it, in a clean root
    of that Debian release, by scripts/maintainer_build.py."""
    junit = os.path.join(RESULTS, f"maintainer-{release}.xml")
    return Tree(
        name=f"maintainer-{release}",
        lane="packaging",
        test=("python3", "-B", "scripts/maintainer_build.py", release, "--junit", junit),
        junit=junit,
    )


def common_sh(command):
    """A command of scripts/common.sh's (install_missing and the like)."""
    return ("bash", "-c", f"source scripts/common.sh && {command}")


# The lanes, each a list of trees built and tested one after another, in the
# order of TREES; the lanes of one stage run side by side, and a stage starts
# when the one before it has ended.
#
# First, alone with every core: the fast suites (half a minute, so that a
# broken core stops the run early), the whole suite, and the suite under the
# sanitizers, which leaves out the four-billion-year sweep and the
# window-manager runs (the sanitizers do not change what window managers do
# with the window). A test preset that no entry names runs at the end of this
# lane. Then two lanes side by side, each building and testing with every
# core: their trees build in a minute or two, and much of their tests' time
# goes to waiting on Wine, Chromium and the emulators, so each lane fills the
# other's gaps. In one, the fuzzers' minute (libFuzzer comes with clang, so
# they have a clang tree of their own), then aarch64 and s390x under qemu; in
# the other, the Windows trees under Wine (the 32-bit one in a Debian 13 root
# of its own, whose Wine runs 32-bit programs: see scripts/debian13.sh), then
# WebAssembly under node and Chromium: its output is held back until it ends.
# Last, the normal tree on Debian 13, and beside it a maintainer's build of the
# release tarball in clean Debian 12 and 13 roots (scripts/maintainer_build.py),
# whose builds leave most cores to the first. Both Debian 13 roots are made or
# brought up to date from the start, beside the rest: most of that time goes
# into downloading and unpacking.
LANES = (("first",), ("emulators", "windows"), ("debian13", "packaging"))
FIRST_LANE = "first"
HELD_LANES = frozenset({"windows"})

DEBIAN13 = ("bash", "scripts/debian13.sh")

TREES = (
    preset_tree("quick", "first"),
    preset_tree("test", "first"),
    preset_tree("test-asan", "first"),
    preset_tree("fuzz", "emulators"),
    preset_tree("aarch64", "emulators"),
    preset_tree("s390x", "emulators"),
    # Inside its root, whose Wine 10 runs the 32-bit programs.
    root_tree("win32", "windows", root="debian13-win32", tree="win32",
              prepare="prepare-win32", test="test-win32"),
    preset_tree("win64", "windows"),
    dataclasses.replace(
        preset_tree("wasm", "windows"),
        # Any npm will do, Debian's or one that came with another Node.js;
        # what the page's tests drive Chromium with is pinned by
        # web/package-lock.json.
        setup=(
            common_sh("command -v npm >/dev/null || install_missing --no-install-recommends -- npm"),
            ("npm", "ci", "--prefix", "web", "--no-audit", "--no-fund"),
        ),
    ),
    # The test preset's tree on Debian 13.
    root_tree("debian13", "debian13", root="debian13", tree="test",
              prepare="prepare", test="test"),
    maintainer_tree("debian12"),
    maintainer_tree("debian13"),
)


def offered_trees(trees, test_presets):
    """The trees on offer: the table's, then any test preset it does not name,
    in the first lane."""
    named = {tree.name for tree in trees}
    return list(trees) + [preset_tree(name, FIRST_LANE) for name in test_presets if name not in named]


def test_presets(presets_file):
    """The test presets that a CMakePresets.json offers."""
    with open(presets_file, encoding="utf-8") as file:
        presets = json.load(file).get("testPresets", [])
    return [preset["name"] for preset in presets if not preset.get("hidden")]


class UnknownTree(Exception):
    pass


def choose_trees(offered, names):
    """The trees to run: all without names, else those named, in the table's
    order; a name that is not a tree is refused with the list."""
    if not names:
        return list(offered)
    known = {tree.name for tree in offered}
    unknown = [name for name in names if name not in known]
    if unknown:
        raise UnknownTree(
            f"no tree named {', '.join(unknown)}; the trees: {' '.join(tree.name for tree in offered)}"
        )
    return [tree for tree in offered if tree.name in names]


def plan_lanes(chosen, lanes=LANES):
    """The stages to run: for each, its lanes as (name, trees), leaving out
    the lanes and stages with no chosen tree. A tree of a lane that LANES
    does not name would never run: that is a mistake in the table."""
    named = {lane for stage in lanes for lane in stage}
    lost = [tree.name for tree in chosen if tree.lane not in named]
    if lost:
        raise ValueError(f"trees in no lane of LANES: {' '.join(lost)}")
    stages = []
    for stage in lanes:
        lanes = [(lane, [tree for tree in chosen if tree.lane == lane]) for lane in stage]
        lanes = [(lane, trees) for lane, trees in lanes if trees]
        if lanes:
            stages.append(lanes)
    return stages


@dataclasses.dataclass
class Counts:
    """What one JUnit file says: the tests passed, failed and skipped, and for
    each skip the test's name and why."""

    passed: int
    failed: int
    skips: list

    @property
    def skipped(self):
        return len(self.skips)


def read_junit(path):
    """The counts of CTest's JUnit file, or None where there is none. A test
    that did not run (a skip, a missing file, a disabled test) is a skip."""
    try:
        suite = ElementTree.parse(path).getroot()
    except (FileNotFoundError, ElementTree.ParseError):
        return None
    passed = failed = 0
    skips = []
    for case in suite.iter("testcase"):
        status = case.get("status")
        if status == "run":
            passed += 1
        elif status == "fail":
            failed += 1
        else:
            skips.append((case.get("name"), skip_reason(case)))
    return Counts(passed, failed, skips)


def skip_reason(case):
    """Why CTest did not run the test: the last line that the test printed,
    which for our scripts says what was missing, and CTest's own word."""
    lines = (case.findtext("system-out") or "").splitlines()
    output = [line.strip() for line in lines if line.strip()]
    skipped = case.find("skipped")
    ctest_says = skipped.get("message", "") if skipped is not None else case.get("status", "")
    words = [output[-1]] if output else []
    if ctest_says and ctest_says.lower() not in (word.lower() for word in words):
        words.append(ctest_says)
    return "; ".join(words)


@dataclasses.dataclass
class Record:
    """What became of one tree."""

    tree: Tree
    state: str = "not run"  # running, passed, failed, build failed, stopped
    started: float = 0.0
    ended: float = 0.0
    counts: Counts = None

    def result(self):
        """The tree's verdict: a skip fails a tree that otherwise passed,
        since the test command installs everything its tests need."""
        if self.state == "passed" and self.counts and self.counts.skips:
            return "failed: skips"
        return self.state

    def finish(self, kind, status):
        """Notes how the tree's build or tests ended."""
        self.ended = time.time()
        if status == 0:
            self.state = "passed"
        else:
            self.state = "build failed" if kind == "build" else "failed"
        self.counts = read_junit(self.tree.junit)

    def stop(self):
        self.state, self.ended = "stopped", time.time()
        self.counts = read_junit(self.tree.junit)

    def minutes(self):
        if not self.started:
            return "-"
        return f"{((self.ended or time.time()) - self.started) / 60:.1f}"


def format_table(records):
    """The table of the trees, the skips that failed them, and last the total:
    a plain "N passed, N failed" only when every tree ran its tests, where
    the skipped tests count as failed."""
    lines = ["", f"{'tree':<10} {'passed':>7} {'failed':>7} {'skipped':>8} {'minutes':>8}  result"]
    total_passed = total_failed = 0
    untested = []
    for record in records:
        counts = record.counts
        if counts:
            total_passed += counts.passed
            total_failed += counts.failed + counts.skipped
            numbers = (counts.passed, counts.failed, counts.skipped)
        else:
            untested.append(f"{record.tree.name} ({record.state})")
            numbers = ("-", "-", "-")
        lines.append(
            f"{record.tree.name:<10} {numbers[0]:>7} {numbers[1]:>7} {numbers[2]:>8} "
            f"{record.minutes():>8}  {record.result()}"
        )
    for record in records:
        for name, reason in record.counts.skips if record.counts else ():
            lines.append(f"Skipped in {record.tree.name}: {name}: {reason}")
    if untested:
        lines.append(
            f"The test command failed; trees without tests run: {', '.join(untested)}; "
            f"in the others {total_passed} passed, {total_failed} failed"
        )
    else:
        lines.append(f"{total_passed} passed, {total_failed} failed")
    return "\n".join(lines)


class Lane:
    """Trees built and tested one after another, one command at a time, each
    in a session of its own. A held lane's output is printed when it ends."""

    def __init__(self, name, steps, held=False):
        self.name = name
        self.steps = list(steps)  # (record or None, kind, command)
        self.log = tempfile.TemporaryFile() if held else None
        self.process = None
        self.step = None
        self.failed = False

    def start_next(self):
        """Starts the lane's next command; False once there is none."""
        if not self.steps:
            return False
        self.step = self.steps.pop(0)
        record, _, command = self.step
        if record and record.state == "not run":
            record.state, record.started = "running", time.time()
            if os.path.exists(record.tree.junit):
                os.remove(record.tree.junit)
        self.process = subprocess.Popen(
            command,
            cwd=ROOT,
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=subprocess.STDOUT if self.log else None,
            start_new_session=True,
        )
        return True

    def step_ended(self, status):
        """Notes how the running command ended, and starts the next one;
        False once the lane has ended."""
        record, kind, _ = self.step
        failed = status != 0
        if record and (failed or kind == "test"):
            record.finish(kind, status)
            failed = record.result() != "passed"
        if failed:
            self.failed = True
            self.steps = []
            return False
        return self.start_next()

    def flush(self):
        """Prints the held output of the lane."""
        if self.log:
            self.log.seek(0)
            sys.stdout.flush()
            sys.stdout.buffer.write(self.log.read())
            sys.stdout.flush()
            self.log.close()
            self.log = None


def lane_steps(trees, records):
    steps = []
    for tree in trees:
        record = records[tree.name]
        steps += [(record, "build", command) for command in tree.build]
        steps.append((record, "test", tree.test))
    return steps


class Runner:
    def __init__(self, chosen, lanes=LANES):
        self.chosen = chosen
        self.lanes = lanes
        self.records = {tree.name: Record(tree) for tree in chosen}
        self.running = {}  # the running commands' ids (and groups), with their lanes
        self.ended = []  # the processes of the commands that have ended

    def start(self, lane):
        if lane.start_next():
            self.running[lane.process.pid] = lane

    def await_lanes(self, lanes):
        """Waits until these lanes have ended; False as soon as any lane
        (these or another still running) fails."""
        while any(lane.process for lane in lanes):
            pid, status = os.wait()
            lane = self.running.pop(pid, None)
            if lane is None:
                continue
            lane.process.returncode = os.waitstatus_to_exitcode(status)
            # Whatever the command left behind in its group ends with it.
            signal_group(pid, signal.SIGTERM)
            self.ended.append(lane.process)
            lane.process = None
            if lane.step_ended(os.waitstatus_to_exitcode(status)):
                self.running[lane.process.pid] = lane
                continue
            lane.flush()
            if lane.failed:
                status = self.ended[-1].returncode
                how = f"exit status {status}" if status else "tests skipped"
                print(f"Failed: {lane.name} ({how})", flush=True)
                return False
        return True

    def set_up(self):
        for tree in self.chosen:
            for command in tree.setup:
                if subprocess.run(command, cwd=ROOT, stdin=subprocess.DEVNULL).returncode != 0:
                    print(f"Failed: setting up {tree.name}: {' '.join(command)}", flush=True)
                    return False
        return True

    def run(self):
        """Runs the chosen trees lane by lane; False if any failed."""
        if not self.set_up():
            return False
        for tree in self.chosen:
            if tree.prepare:
                steps = [(None, "prepare", tree.prepare)]
                self.start(Lane(f"{tree.name} (prepare)", steps, held=True))
        for stage in plan_lanes(self.chosen, self.lanes):
            lanes = []
            for name, trees in stage:
                names = " ".join(tree.name for tree in trees)
                lane = Lane(names, lane_steps(trees, self.records), held=name in HELD_LANES)
                if lane.log:
                    print(f"In the background, their output held back until they end: {names}", flush=True)
                self.start(lane)
                lanes.append(lane)
            if not self.await_lanes(lanes):
                return False
        return self.await_lanes(list(self.running.values()))

    def stop(self):
        """Ends every lane still running: its command's process group, asked
        first and killed once the grace has passed; and waits until nothing is
        left in the groups of the commands that have ended."""
        lanes = list(self.running.values())
        for lane in lanes:
            signal_group(lane.process.pid, signal.SIGTERM)
        deadline = time.monotonic() + STOP_GRACE_SECONDS
        for lane in lanes:
            await_group(lane.process, deadline)
            record = lane.step[0]
            if record:
                record.stop()
            print(f"Stopped: {lane.name}", flush=True)
            lane.flush()
        for process in self.ended:
            await_group(process, deadline)
        self.running.clear()


def signal_group(pgid, signum):
    try:
        os.killpg(pgid, signum)
    except ProcessLookupError:
        pass


def await_group(process, deadline):
    """Waits until the command and everything left in its process group has
    ended, killing the group once the deadline has passed."""
    while True:
        if process.returncode is None:
            process.poll()
        try:
            os.killpg(process.pid, 0)
        except ProcessLookupError:
            return
        if time.monotonic() > deadline:
            signal_group(process.pid, signal.SIGKILL)
        time.sleep(0.1)


def end_on_signal(signum, _frame):
    raise SystemExit(128 + signum)


def main(names):
    offered = offered_trees(TREES, test_presets(os.path.join(ROOT, "CMakePresets.json")))
    try:
        chosen = choose_trees(offered, names)
    except UnknownTree as error:
        print(error, file=sys.stderr)
        return 2
    shutil.rmtree(RESULTS, ignore_errors=True)
    os.makedirs(RESULTS)
    runner = Runner(chosen)
    signal.signal(signal.SIGINT, end_on_signal)
    signal.signal(signal.SIGTERM, end_on_signal)
    passed = False
    try:
        passed = runner.run()
    finally:
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        runner.stop()
        print(format_table(runner.records.values()), flush=True)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

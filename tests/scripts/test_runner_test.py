"""The test command's runner: which trees it runs and in what order, how it
reads CTest's results, and that a failing lane stops the others whole."""

import os
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))

import maintainer_build  # noqa: E402
import test_runner  # noqa: E402

JUNIT = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="t" tests="5" failures="1" disabled="1" skipped="2">
  <testcase name="ok" status="run"><system-out></system-out></testcase>
  <testcase name="bad" status="fail"><failure message=""/><system-out>broken</system-out></testcase>
  <testcase name="needs_xdotool" status="notrun">
    <skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>looking for xdotool
SKIP: xdotool is not installed
</system-out>
  </testcase>
  <testcase name="off" status="disabled"><system-out>Disabled</system-out></testcase>
  <testcase name="needs_file" status="notrun">
    <skipped message="Required Files Missing"/>
    <system-out>Unable to find required file: /nonexistent</system-out>
  </testcase>
</testsuite>
"""


def tree(name, lane="first", **fields):
    return test_runner.Tree(name=name, lane=lane, **fields)


class ReadingResults(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.junit = os.path.join(self.folder.name, "ctest.xml")
        with open(self.junit, "w", encoding="utf-8") as file:
            file.write(JUNIT)

    def tearDown(self):
        self.folder.cleanup()

    def test_every_test_that_did_not_run_is_a_skip_with_its_reason(self):
        counts = test_runner.read_junit(self.junit)
        self.assertEqual((counts.passed, counts.failed), (1, 1))
        self.assertEqual(
            counts.skips,
            [
                ("needs_xdotool", "SKIP: xdotool is not installed; SKIP_RETURN_CODE=77"),
                ("off", "Disabled"),
                ("needs_file", "Unable to find required file: /nonexistent; Required Files Missing"),
            ],
        )

    def test_the_maintainers_build_reads_as_its_steps_ran(self):
        build = maintainer_build.MaintainerBuild("debian12")
        build.cases = [("build", 80.0, ""), ("lintian", 20.0, "lintian (exit status 2):\nW: a tag")]
        build.write_junit(maintainer_build.Path(self.junit))
        counts = test_runner.read_junit(self.junit)
        self.assertEqual((counts.passed, counts.failed, counts.skips), (1, 1, []))

    def test_a_missing_or_cut_off_file_has_no_counts(self):
        self.assertIsNone(test_runner.read_junit(os.path.join(self.folder.name, "none.xml")))
        with open(self.junit, "w", encoding="utf-8") as file:
            file.write(JUNIT[:200])
        self.assertIsNone(test_runner.read_junit(self.junit))

    def test_a_skip_fails_a_tree_whose_tests_passed(self):
        record = test_runner.Record(tree("test", junit=self.junit))
        record.finish("test", 0)
        self.assertEqual(record.result(), "failed: skips")
        table = test_runner.format_table([record])
        self.assertIn("Skipped in test: needs_xdotool: SKIP: xdotool is not installed", table)
        clean = test_runner.Record(tree("quick"), state="passed", counts=test_runner.Counts(3, 0, []))
        self.assertEqual(clean.result(), "passed")


class TheTotal(unittest.TestCase):
    def test_the_plain_total_only_when_every_tree_ran_its_tests_with_skips_as_failed(self):
        ran = test_runner.Record(tree("quick"), state="failed", counts=test_runner.Counts(40, 1, []))
        skipped = test_runner.Record(tree("test"), state="passed", counts=test_runner.Counts(2, 0, [("t", "why")]))
        self.assertEqual(test_runner.format_table([ran, skipped]).splitlines()[-1], "42 passed, 2 failed")
        unbuilt = test_runner.Record(tree("wasm"), state="build failed")
        last = test_runner.format_table([ran, unbuilt]).splitlines()[-1]
        self.assertTrue(last.startswith("The test command failed; trees without tests run: wasm (build failed)"))
        self.assertNotRegex(last, r"^\d+ passed, \d+ failed$")


class ChoosingTrees(unittest.TestCase):
    offered = test_runner.offered_trees(test_runner.TREES, ["quick", "test", "wasm", "extra"])

    def names(self, trees):
        return [tree.name for tree in trees]

    def test_no_names_is_every_tree_and_a_preset_no_entry_names_runs_in_the_first_lane(self):
        chosen = test_runner.choose_trees(self.offered, [])
        self.assertEqual(self.names(chosen), [tree.name for tree in test_runner.TREES] + ["extra"])
        self.assertEqual(chosen[-1].lane, test_runner.FIRST_LANE)

    def test_names_are_run_in_the_lanes_order_whatever_order_they_come_in(self):
        chosen = test_runner.choose_trees(self.offered, ["debian13", "wasm", "extra", "quick", "fuzz"])
        stages = test_runner.plan_lanes(chosen)
        self.assertEqual(
            [[(lane, self.names(trees)) for lane, trees in stage] for stage in stages],
            [
                [("first", ["quick", "extra"])],
                [("emulators", ["fuzz"]), ("windows", ["wasm"])],
                [("debian13", ["debian13"])],
            ],
        )

    def test_a_tree_in_a_lane_that_no_stage_names_is_a_mistake_not_a_silent_gap(self):
        with self.assertRaisesRegex(ValueError, "trees in no lane of LANES: debian12"):
            test_runner.plan_lanes([tree("quick"), tree("debian12", "old-releases")])

    def test_an_unknown_name_is_refused_with_the_list(self):
        with self.assertRaises(test_runner.UnknownTree) as refused:
            test_runner.choose_trees(self.offered, ["quick", "debian12"])
        self.assertIn("no tree named debian12", str(refused.exception))
        self.assertIn("quick test test-asan", str(refused.exception))


class StoppingLanes(unittest.TestCase):
    """Real processes: a lane whose tree fails stops the lane beside it, with
    what that lane's command started in its group."""

    def test_a_failing_tree_stops_the_lane_beside_it_and_all_it_started(self):
        with tempfile.TemporaryDirectory() as folder:
            pids = os.path.join(folder, "pids")
            slow = tree(
                "slow", "a", test=("sh", "-c", f"sleep 60 & echo $! >{pids}; sleep 60"), junit=""
            )
            failing = tree("failing", "b", test=("sh", "-c", f"while [ ! -s {pids} ]; do sleep 0.01; done; exit 3"))
            unstarted = tree("after", "a", test=("true",))
            runner = test_runner.Runner([slow, unstarted, failing], lanes=(("a", "b"),))
            started = time.monotonic()
            try:
                self.assertFalse(runner.run())
            finally:
                runner.stop()
            self.assertLess(time.monotonic() - started, 30)
            with open(pids, encoding="utf-8") as file:
                background = int(file.read())
        states = {name: record.state for name, record in runner.records.items()}
        self.assertEqual(states, {"slow": "stopped", "after": "not run", "failing": "failed"})
        with self.assertRaises(ProcessLookupError):
            os.kill(background, 0)


if __name__ == "__main__":
    unittest.main()

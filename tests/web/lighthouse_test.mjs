// Lighthouse on the built site, in its default mobile settings (simulated
// throttling), in Debian's Chromium: five runs, each figure's median, printed
// whether or not the test passes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { serve } from './browser.mjs';

const web = process.env.ZELQUA_WEB_MODULES;
const { default: lighthouse } = await import(join(web, 'lighthouse', 'core', 'index.js'));
const { MainThreadTasks } = await import(join(web, 'lighthouse', 'core', 'computed', 'main-thread-tasks.js'));
const chromeLauncher = await import(join(web, 'chrome-launcher', 'dist', 'index.js'));

const RUNS = 5;
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
// Chromium's sandbox cannot start as root; elsewhere it stays on.
const CHROME_FLAGS = ['--headless=new', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
// The form's own colours (teal on button face in Label4) are below the
// contrast ratio by design; the page raises them when more contrast is asked.
const FORM_LABEL = /#Label\d+$/;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The longest top-level task of the page's own (one its files take part in)
// on the main thread, and the longest of the browser's own work there (the
// last page's garbage, the navigation's commit), each as the simulation's CPU
// slowdown makes it. Taken from the thread's CPU time: the wall time that
// Lighthouse's long-task list scales also holds the moments a busy machine
// gave the processor to something else, which no page can help.
async function longestTasks(artifacts, lhr, site) {
  const slowdown = lhr.configSettings.throttling.cpuSlowdownMultiplier;
  const tasks = (await MainThreadTasks.request(artifacts.Trace, { computedCache: new Map() }))
    .filter((task) => !task.parent);
  const slowed = (task) => Math.round((task.event.tdur / 1000) * slowdown);
  const longest = (found) => Math.max(0, ...found.map(slowed));
  const isPage = (task) => task.attributableURLs.some((url) => url.startsWith(site));
  return { page: longest(tasks.filter(isPage)), browser: longest(tasks.filter((task) => !isPage(task))) };
}

async function audit(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium', chromeFlags: CHROME_FLAGS,
  });
  try {
    const { lhr, artifacts } = await lighthouse(url, {
      port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES,
    });
    const failed = lhr.categories.accessibility.auditRefs
      .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
      .map((ref) => ref.id);
    const contrastNodes = (lhr.audits['color-contrast'].details?.items ?? [])
      .map((item) => item.node.selector);
    return {
      scores: Object.fromEntries(CATEGORIES.map((name) =>
        [name, Math.round(lhr.categories[name].score * 100)])),
      blocking: lhr.audits['total-blocking-time'].numericValue,
      layoutShift: lhr.audits['cumulative-layout-shift'].numericValue,
      // Lighthouse's own simulated tasks of 50 ms and more.
      longTasks: lhr.audits['long-tasks'].details.items.map((task) => [task.url, Math.round(task.duration)]),
      longest: await longestTasks(artifacts, lhr, url),
      failed,
      contrastNodes,
      runtimeError: lhr.runtimeError?.message,
    };
  } finally {
    await chrome.kill();
  }
}

// 100 in best practices and SEO; in accessibility, only the form's colours;
// and no layout shift. The performance score and the page's longest
// main-thread task are printed beside them, not held: both are times, and on a
// shared machine the same page scored 92 to 100 and its task took 30 to 66 ms,
// slowed, as the load went (the web benchmark weighs the page against a bare
// one in the same run).
test('Lighthouse\'s median scores', async (t) => {
  const server = await serve();
  t.after(() => server.stop());
  const runs = [];
  for (let run = 0; run < RUNS; ++run) {
    runs.push(await audit(server.url));
    console.log(`run ${run + 1}: ${JSON.stringify(runs.at(-1))}`);
  }
  const scores = Object.fromEntries(CATEGORIES.map((name) =>
    [name, median(runs.map((r) => r.scores[name]))]));
  console.log(`median scores ${JSON.stringify(scores)}; total blocking time ` +
    `${median(runs.map((r) => r.blocking))} ms; the page's longest main-thread task ` +
    `${median(runs.map((r) => r.longest.page))} ms, the browser's own ` +
    `${median(runs.map((r) => r.longest.browser))} ms (CPU time, slowed)`);
  assert.deepEqual(runs.map((r) => r.runtimeError), runs.map(() => undefined));
  assert.deepEqual({ ...scores, performance: 100, accessibility: 100 }, { performance: 100,
    accessibility: 100, 'best-practices': 100, seo: 100 });
  assert.deepEqual(runs.map((r) => r.layoutShift), runs.map(() => 0));
  for (const { failed, contrastNodes } of runs) {
    assert.deepEqual(failed.filter((id) => id !== 'color-contrast'), []);
    assert.deepEqual(contrastNodes.filter((selector) => !FORM_LABEL.test(selector)), []);
  }
});

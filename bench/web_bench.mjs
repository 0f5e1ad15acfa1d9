// The web page's size, its first paint and its main thread's work against a
// bare page of one label in the same web font (interleaved, in the same
// Chromium), and the time from a click on 查询 to the answer in Label3.
//   node bench/web_bench.mjs SITE_DIR [RUNS] [CLICKS]
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [siteArgument, runsArgument = '21', clicksArgument = '1000'] = process.argv.slice(2);
if (!siteArgument) {
  console.error('usage: node bench/web_bench.mjs SITE_DIR [RUNS] [CLICKS]');
  process.exit(2);
}
const root = resolve(new URL('..', import.meta.url).pathname);
process.env.ZELQUA_WEB_MODULES ??= join(root, 'web', 'node_modules');
process.env.ZELQUA_SITE = resolve(siteArgument);
const { serve, chromium, chromiumOptions } = await import('../tests/web/browser.mjs');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

function siteBytes(folder) {
  return readdirSync(folder, { recursive: true })
    .map((name) => statSync(join(folder, name)))
    .filter((entry) => entry.isFile())
    .reduce((sum, entry) => sum + entry.size, 0);
}

// The bare page: one label of the form's Chinese in the page's own Ming face.
const BARE = `<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8"><title>bare</title>
<link rel="preload" href="fonts/uming.woff2" as="font" type="font/woff2" crossorigin>
<style>@font-face{font-family:'Zelqua Ming';src:url(fonts/uming.woff2) format('woff2');font-display:block}
div{font:13px 'Zelqua Ming'}</style></head><body><div>查询年份：</div></body></html>`;

// firstPaint: the page's first contentful paint, and the time its main
// thread spent in tasks from the start to the end of its loading, both in ms.
async function firstPaint(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  await page.goto(url, { waitUntil: 'load' });
  const paint = await page.evaluate(() => new Promise((resolvePaint) => {
    new PerformanceObserver((list) => {
      const entry = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (entry) resolvePaint(entry.startTime);
    }).observe({ type: 'paint', buffered: true });
  }));
  await settle(page);
  const { metrics } = await devtools.send('Performance.getMetrics');
  await context.close();
  return { paint, tasks: metrics.find((metric) => metric.name === 'TaskDuration').value * 1000 };
}

// What a page starts after its first paint (the form's query module and its
// offline cache, which fetch the whole site) ends before the next page is
// measured, instead of running into it on the same processors and server.
async function settle(page) {
  await page.waitForLoadState('networkidle');
  await page.evaluate(async () => {
    if (await navigator.serviceWorker?.getRegistration()) await navigator.serviceWorker.ready;
  });
}

async function clicksToAnswer(browser, url, clicks) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.fill('#Edit1', '2000');
  await page.evaluate(() => {
    window.benchTimes = [];
    const label = document.getElementById('Label3');
    let clickedAt = 0;
    document.getElementById('Button1').addEventListener('click', (event) => { clickedAt = event.timeStamp; },
      { capture: true });
    new MutationObserver(() => window.benchTimes.push(performance.now() - clickedAt))
      .observe(label, { childList: true });
  });
  const button = await page.locator('#Button1').boundingBox();
  for (let click = 0; click < clicks; ++click) {
    await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  }
  await page.waitForFunction((count) => window.benchTimes.length === count, clicks);
  const times = await page.evaluate(() => window.benchTimes);
  await context.close();
  return times;
}

const folder = mkdtempSync(join(tmpdir(), 'zelqua-bench-'));
cpSync(process.env.ZELQUA_SITE, folder, { recursive: true });
const bytes = siteBytes(folder);
writeFileSync(join(folder, 'bare.html'), BARE);
const server = await serve(folder);
const browser = await chromium.launch(chromiumOptions);
const form = [];
const bare = [];
// Each page goes first in every other pair, so neither gains from its place.
for (let run = 0; run < Number(runsArgument); ++run) {
  if (run % 2 === 0) form.push(await firstPaint(browser, server.url));
  bare.push(await firstPaint(browser, `${server.url}bare.html`));
  if (run % 2 === 1) form.push(await firstPaint(browser, server.url));
}
const clicks = await clicksToAnswer(browser, server.url, Number(clicksArgument));
await browser.close();
await server.stop();
rmSync(folder, { recursive: true, force: true });

console.log(`site: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB) in all, fonts included; the limit is 400 KB`);
const figures = [['paint', 'first contentful paint'], ['tasks', 'main-thread tasks to the end of loading']];
for (const [figure, name] of figures) {
  const formMedian = median(form.map((run) => run[figure]));
  const bareMedian = median(bare.map((run) => run[figure]));
  console.log(`${name}, median of ${form.length}: form ${formMedian.toFixed(1)} ms, ` +
    `bare label ${bareMedian.toFixed(1)} ms, ratio ${(formMedian / bareMedian).toFixed(3)}`);
}
console.log(`click on 查询 to the answer in Label3, median of ${clicks.length}: ${median(clicks).toFixed(3)} ms ` +
  `(fastest ${Math.min(...clicks).toFixed(3)} ms, slowest ${Math.max(...clicks).toFixed(3)} ms)`);

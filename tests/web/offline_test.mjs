// The installable app: its manifest and icons, the site served by any static
// server on any port, a reload with the server gone, and a new release's
// cache replacing the old one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, appendFileSync, rmSync, utimesSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, openPage, query, label3, box, site, form } from './browser.mjs';

const LEAP = { text: '你录入的年份是闰年！', colour: 'rgb(0, 0, 255)' };

async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!await page.evaluate(() => navigator.serviceWorker.controller !== null)) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  }
}

test('the manifest makes an installable app with both icons', async () => {
  const server = await serve();
  const { browser, page } = await openPage(server.url);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const found = await (await fetch(link.href)).json();
    const icons = await Promise.all(found.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
    }));
    return { ...found, icons };
  });
  assert.equal(manifest.name, 'Zelqua');
  assert.equal(manifest.short_name, 'Zelqua');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.deepEqual(manifest.icons, [['192x192', '192x192'], ['512x512', '512x512']]);
  const cdp = await page.context().newCDPSession(page);
  const { errors } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  await browser.close();
  await server.stop();
});

test('two servers on two ports both serve a working page', async () => {
  const servers = [await serve(), await serve()];
  assert.notEqual(servers[0].url, servers[1].url);
  for (const server of servers) {
    const { browser, page, errors } = await openPage(server.url);
    await query(page, '2000');
    assert.deepEqual(await label3(page), LEAP);
    assert.deepEqual(errors, []);
    await browser.close();
    await server.stop();
  }
});

// Loads, an answer, the box, and the way back from the cache: the page's
// security policy is kept on each (the browser's errors count its breaches).
test('after the first visit the page answers with the server gone', async (t) => {
  const server = await serve();
  const { browser, page, errors } = await openPage(server.url);
  t.after(() => browser.close());
  await controlled(page);
  await query(page, ' ');
  assert.equal((await box(page)).open, true);
  await server.stop();
  // An installed app is often started with a query string of its own.
  for (const address of [server.url, `${server.url}?from=homescreen`]) {
    await t.test(address, async () => {
      await page.goto(address);
      await query(page, '2000');
      assert.deepEqual(await label3(page), LEAP);
      await query(page, ' ');
      assert.equal((await box(page)).open, true);
      await page.keyboard.press('Escape');
    });
  }
  assert.equal(await page.textContent('title'), form.window.caption);
  assert.ok(await page.evaluate(() => document.fonts.check("13px 'Zelqua Ming'", '查询')));
  // Streaming compilation takes the module only with its own type.
  assert.equal(await page.evaluate(async () => (await fetch('zelqua.wasm')).headers.get('content-type')),
    'application/wasm');
  assert.deepEqual(errors, []);
});

// The new worker has cached the new release and dropped the old cache once it
// is activated (its clients change to it before that, as activation starts);
// one that fails to install goes redundant instead. By the time update()
// settles the new worker may be past installing already.
function nextRelease(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = [registration.installing, registration.waiting, registration.active]
      .find((found) => found && found !== window.zelquaTestOldWorker);
    if (!worker) return 'no new worker';
    const settled = () => worker.state === 'activated' || worker.state === 'redundant';
    if (settled()) return worker.state;
    return new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (settled()) resolve(worker.state);
    }));
  });
}

// The static server's Last-Modified has whole seconds, and the browser asks
// for the worker's script again only if modified since: a release made within
// the second of the first would be answered "not modified". The new release's
// files are dated a few seconds on.
function dateOn(folder, names) {
  const later = new Date(Date.now() + 5000);
  for (const name of names) utimesSync(join(folder, name), later, later);
}

test('a new release replaces the cache of the old one', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'zelqua-site-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  cpSync(site, folder, { recursive: true });
  const server = await serve(folder);
  t.after(() => server.stop());
  const { browser, page } = await openPage(server.url);
  t.after(() => browser.close());
  await controlled(page);
  const first = await page.evaluate(async () => {
    window.zelquaTestOldWorker = (await navigator.serviceWorker.getRegistration()).active;
    return caches.keys();
  });
  assert.equal(first.length, 1);
  appendFileSync(join(folder, 'page.js'), '\n// the next release\n');
  execFileSync('/usr/bin/python3', [join(process.env.ZELQUA_WEB_SOURCE, 'make_service_worker.py'),
    join(process.env.ZELQUA_WEB_SOURCE, 'sw.js.in'), folder]);
  dateOn(folder, ['page.js', 'sw.js']);
  assert.equal(await nextRelease(page), 'activated');
  const names = await page.evaluate(() => caches.keys());
  assert.equal(names.length, 1);
  assert.notEqual(names[0], first[0]);
  const cached = await page.evaluate(() => caches.match('page.js').then((response) => response.text()));
  assert.match(cached, /the next release/);
});

// What the web page's tests share: the site served by a static server of its
// own on 127.0.0.1, and Debian's Chromium with a fresh profile.
import { before, after } from 'node:test';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const web = process.env.ZELQUA_WEB_MODULES;
export const { chromium } = require(join(web, 'playwright-core'));
export const chromiumOptions = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};
export const axePath = join(web, 'axe-core', 'axe.min.js');
export const site = process.env.ZELQUA_SITE;

// What form/form_facts.py wrote of the form into the build tree: the window's
// caption and size, and each control's place, size, text and colour (rrggbb).
export const form = JSON.parse(readFileSync(process.env.ZELQUA_FORM_FACTS.replace(/\.sh$/, '.json'), 'utf8'));
// cssColour('008080'): the colour as getComputedStyle writes it, 'rgb(0, 128, 128)'.
export const cssColour = (rrggbb) => `rgb(${[0, 2, 4].map((at) => parseInt(rrggbb.slice(at, at + 2), 16)).join(', ')})`;

// The site's folder served by Python's static server on a free port; the
// server reports the port it took.
export async function serve(folder = site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '-d', folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const found = /port (\d+)/.exec(chunk.toString());
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`the static server ended with ${code}`)));
  });
  server.stdout.resume();
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null) return resolve();
      server.on('exit', resolve);
      server.kill();
    }),
  };
}

// A browser of its own, with a fresh profile. Every page in it reports a
// breach of its security policy, on every load, into `errors`.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'zelqua-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...chromiumOptions, viewport: { width: 640, height: 480 },
  });
  const errors = [];
  await context.exposeBinding('zelquaTestViolation', (_source, text) => errors.push(new Error(text)));
  await context.addInitScript(() => document.addEventListener('securitypolicyviolation', (event) => {
    window.zelquaTestViolation(`${event.effectiveDirective} refused ${event.blockedURI} ` +
      `(${event.sourceFile}:${event.lineNumber})`);
  }));
  return {
    context,
    errors,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page opened in a browser of its own, its fonts loaded. `errors` gathers
// uncaught exceptions, unhandled rejections and security policy breaches.
export async function openPage(url) {
  const browser = await launch();
  const page = browser.context.pages()[0] ?? await browser.context.newPage();
  const { errors } = browser;
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(url);
  await page.evaluate(() => document.fonts.ready);
  return { browser, page, errors };
}

// The page's answer to a query that has been started: a new text in Label3
// (each answer is a new text node, even when it reads the same) or the box.
// markAnswer notes the text shown before; a page just loaded shows none.
export async function markAnswer(page) {
  await page.evaluate(() => { window.zelquaTestShown = document.getElementById('Label3').firstChild; });
}

export async function answered(page) {
  await page.waitForFunction(() => document.getElementById('ErrorBox').open ||
    document.getElementById('Label3').firstChild !== (window.zelquaTestShown ?? null));
}

// Types the entry into Edit1 as a person would, tab and all, presses 查询 and
// waits for the answer.
export async function query(page, entry) {
  await page.locator('#Edit1').fill('');
  await page.focus('#Edit1');
  if (entry !== '') await page.keyboard.insertText(entry);
  await markAnswer(page);
  await page.click('#Button1');
  await answered(page);
}

export async function label3(page) {
  return page.evaluate(() => {
    const label = document.getElementById('Label3');
    return { text: label.textContent, colour: getComputedStyle(label).color };
  });
}

export async function box(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('ErrorBox');
    return {
      open: dialog.open && dialog.matches(':modal'),
      role: dialog.getAttribute('role'),
      title: document.getElementById('ErrorBoxTitle').textContent,
      text: document.getElementById('ErrorBoxText').textContent,
      focused: document.activeElement.id,
      button: document.getElementById('ErrorBoxOk').textContent,
      icon: dialog.querySelector('svg.box-icon') !== null,
    };
  });
}

// One server and one page for all the tests of a file, ready (and set up by
// `prepare`) before the first.
export function sharedPage(prepare = async () => {}) {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.session = await openPage(shared.server.url);
    shared.page = shared.session.page;
    await prepare(shared.page);
  });
  after(async () => {
    await shared.session.browser.close();
    await shared.server.stop();
  });
  return shared;
}

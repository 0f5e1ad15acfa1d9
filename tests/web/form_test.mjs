// The page as the form declares it: the title, every control's place, size,
// text, face and colour, the focus at the start, the Tab order, and 退出.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedPage, launch, query, form, cssColour } from './browser.mjs';

// Left, top, width and height within Form1, and the colour of the labels'
// text, as the form declares them.
const LABELS = ['Label4', 'Label1', 'Label2'];
const CONTROLS = Object.fromEntries(['Label4', 'GroupBox1', 'Label1', 'Label2', 'Edit1', 'Button1', 'Button2']
  .map((name) => {
    const { left, top, width, height, colour } = form.controls[name];
    return [name, [left, top, width, height, LABELS.includes(name) ? cssColour(colour) : null]];
  }));
const TEXTS = Object.fromEntries(['Label1', 'Label2', 'Label3', 'Button1', 'Button2', 'Label4']
  .map((name) => [name, form.controls[name].text]));

const shared = sharedPage();

// document.title collapses blanks, as HTML has it; the title element holds the
// form's caption as it is.
test('the title and Form1 in the form\'s size', async () => {
  assert.equal(await shared.page.textContent('title'), form.window.caption);
  const size = await shared.page.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    return [form.width, form.height];
  });
  assert.deepEqual(size, [form.window.width, form.window.height]);
});

test('every control at its place, in its size, text and colour', async () => {
  const found = await shared.page.evaluate((names) => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    return Object.fromEntries(names.map((name) => {
      const element = document.getElementById(name);
      const box = element.getBoundingClientRect();
      return [name, [box.left - form.left, box.top - form.top, box.width, box.height,
        element.classList.contains('label') ? getComputedStyle(element).color : null]];
    }));
  }, Object.keys(CONTROLS));
  assert.deepEqual(found, CONTROLS);
  const texts = await shared.page.evaluate((names) => Object.fromEntries(
    names.map((name) => [name, document.getElementById(name).textContent])), Object.keys(TEXTS));
  assert.deepEqual(texts, TEXTS);
  const label3 = await shared.page.evaluate(() => {
    const label = document.getElementById('Label3');
    const form = document.getElementById('Form1').getBoundingClientRect();
    const box = label.getBoundingClientRect();
    return [box.left - form.left, box.top - form.top, getComputedStyle(label).color];
  });
  const { left, top, colour } = form.controls.Label3;
  assert.deepEqual(label3, [left, top, cssColour(colour)]);
});

// The faces the page brings draw its fixed texts, and the box's message of
// an entry's digits, blanks and '-', as Chromium reports the fonts it used for
// each element's text.
async function faces(page, names) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const found = {};
  for (const name of names) {
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${name}` });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    found[name] = fonts.map((font) => `${font.familyName}${font.isCustomFont ? ' (web)' : ''}`).sort();
  }
  await cdp.detach();
  return found;
}

test('the fixed texts are drawn in the page\'s own faces', async () => {
  assert.deepEqual(await faces(shared.page, ['Label1', 'Label4', 'Button1', 'Button2']), {
    Label1: ['AR PL UMing CN (web)'],
    Label4: ['AR PL UMing CN (web)', 'Tahoma (web)'],
    Button1: ['AR PL UMing CN (web)'],
    Button2: ['AR PL UMing CN (web)'],
  });
});

test('the focus starts in Edit1 and Tab goes through the form\'s order', async () => {
  const focused = [await shared.page.evaluate(() => document.activeElement.id)];
  for (let press = 0; press < 3; ++press) {
    await shared.page.keyboard.press('Tab');
    focused.push(await shared.page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(focused.slice(0, 3), ['Edit1', 'Button1', 'Button2']);
  assert.notEqual(focused[3], 'Label4');
});

// The policy stands in the page itself; the other tests count its breaches,
// which this one shows are reported.
test('the page\'s security policy refuses an inline script and a style attribute', async () => {
  const policy = await shared.page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  for (const directive of ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval';", "object-src 'none'",
    "frame-src 'none'", "base-uri 'none'"]) {
    assert.ok(policy.includes(directive), `${directive} is not in ${policy}`);
  }
  assert.match(policy, /style-src 'self' 'sha256-[A-Za-z0-9+/]+=*';/);
  const refused = await shared.page.evaluate(() => new Promise((resolve) => {
    const found = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      found.push(event.effectiveDirective);
      if (found.length === 2) resolve({ found: found.sort(), ran: window.zelquaInline === true });
    });
    const script = document.createElement('script');
    script.textContent = 'window.zelquaInline = true;';
    document.body.append(script);
    document.body.insertAdjacentHTML('beforeend', '<p style="color:red"></p>');
  }));
  assert.deepEqual(refused, { found: ['script-src-elem', 'style-src-attr'], ran: false });
});

// After the focus's test, which wants the page as it opened.
test('the box\'s message is drawn in the page\'s Tahoma alone', async () => {
  await query(shared.page, '\t-0123456789');
  assert.deepEqual(await faces(shared.page, ['ErrorBoxTitle', 'ErrorBoxText']), {
    ErrorBoxTitle: ['Tahoma (web)'],
    ErrorBoxText: ['Tahoma (web)'],
  });
  await shared.page.keyboard.press('Escape');
});

test('退出 closes a window that a browser lets the page close', async () => {
  const [page] = await Promise.all([
    shared.page.context().waitForEvent('page'),
    shared.page.evaluate((url) => { window.open(url); }, shared.server.url),
  ]);
  await page.waitForLoadState();
  const closed = page.waitForEvent('close', { timeout: 5000 });
  // The window may be gone before the click has returned.
  await page.click('#Button2').catch((error) => {
    if (!page.isClosed()) throw error;
  });
  await closed;
});

test('退出 leaves a note where the browser keeps the window open', async () => {
  const browser = await launch();
  const page = await browser.context.newPage();
  await page.goto(`${shared.server.url}licences/Zelqua.txt`);
  await page.goto(shared.server.url);
  await page.click('#Button2');
  await page.waitForSelector('.ended');
  assert.equal(await page.locator('#Form1').count(), 0);
  assert.match(await page.textContent('body'), /已退出/);
  await browser.close();
});

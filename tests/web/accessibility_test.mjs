// axe-core on the page and on the box, the answer in Chromium's accessibility
// tree as a live region, and the page readable with more contrast and with
// forced colours.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { sharedPage, query, label3, axePath } from './browser.mjs';

// Evaluated rather than added as a <script>, which the page's security policy refuses.
const axeSource = readFileSync(axePath, 'utf8');
const shared = sharedPage((page) => page.evaluate(axeSource));

async function violations(rules) {
  const found = await shared.page.evaluate((options) => axe.run(document, options), rules);
  return found.violations.map((violation) => `${violation.id}: ${violation.nodes.map((n) => n.target).join(' ')}`);
}

// The form's colours are the form's: yellow, green and teal on button face
// are below axe's contrast ratio by design, so that rule alone is left out.
test('axe finds nothing on the page, after an answer and in the box', async () => {
  const withoutContrast = { rules: { 'color-contrast': { enabled: false } } };
  assert.deepEqual(await violations(withoutContrast), []);
  await query(shared.page, '2000');
  assert.deepEqual(await violations(withoutContrast), []);
  await query(shared.page, ' ');
  assert.deepEqual(await violations(withoutContrast), []);
  await shared.page.keyboard.press('Escape');
});

test('the answer is a polite live region named by its caption', async () => {
  await query(shared.page, '1900');
  const cdp = await shared.page.context().newCDPSession(shared.page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const live = nodes.filter((node) => (node.properties ?? []).some(
    (property) => property.name === 'live' && property.value.value === 'polite'));
  const region = live.find((node) => node.role?.value === 'status');
  assert.ok(region, 'no status region with aria-live polite');
  assert.equal(region.name?.value, '查询结果：');
  const texts = nodes.filter((node) => node.parentId === region.nodeId || node.nodeId === region.nodeId)
    .map((node) => node.name?.value);
  assert.ok(texts.includes('你录入的年份不是闰年！'), `the region holds ${JSON.stringify(texts)}`);
  const field = nodes.find((node) => node.role?.value === 'textbox');
  assert.equal(field.name?.value, '查询年份：');
});

// Each answer in its own colour made darker (0.55 of each channel), or in the
// system's text colour.
const ANSWER_COLOURS = [
  [{ contrast: 'more' }, { 2000: 'color(srgb 0 0 0.55)', 1900: 'color(srgb 0.55 0 0)' }],
  [{ forcedColors: 'active' }, { 2000: 'rgb(0, 0, 0)', 1900: 'rgb(0, 0, 0)' }],
];

test('with more contrast and with forced colours every text passes axe\'s contrast rule', async (t) => {
  const contrastOnly = { runOnly: { type: 'rule', values: ['color-contrast'] } };
  for (const [media, colours] of ANSWER_COLOURS) {
    await t.test(JSON.stringify(media), async () => {
      await shared.page.emulateMedia(media);
      for (const [entry, colour] of Object.entries(colours)) {
        await query(shared.page, entry);
        assert.deepEqual(await violations(contrastOnly), []);
        assert.equal((await label3(shared.page)).colour, colour, `the answer to ${entry}`);
      }
      await shared.page.emulateMedia({ contrast: null, forcedColors: null });
    });
  }
  assert.notDeepEqual(await violations(contrastOnly), [], 'the form\'s own colours pass the rule: the check above proves nothing');
});

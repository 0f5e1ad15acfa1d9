// Entries typed into Edit1 and what the page answers: Label3's line in its
// colour, or the error box; and the keys that must start nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sharedPage, serve, openPage, query, label3, box, site, form } from './browser.mjs';

const RED = 'rgb(255, 0, 0)';
const BLUE = 'rgb(0, 0, 255)';
const LEAP = ['你录入的年份是闰年！', BLUE];
const COMMON = ['你录入的年份不是闰年！', RED];
const NOT_INTEGER = ['不能录入整数外的字符！', RED];
const OUT_OF_RANGE = ['您录入的年份超限了！', RED];
const notANumber = (entry) => `'${entry}' is not a valid floating point value.`;

const shared = sharedPage();

test('each entry gets its line in its colour', async (t) => {
  const cases = [
    ['', ['请录入要查询的年份！', RED]],
    ['-', ['请录入完整份！', RED]],
    ['  -  ', ['请录入完整份！', RED]],
    [' 2000 ', LEAP],
    ['0002000', LEAP],
    ['1900', COMMON],
    ['3200', COMMON],
    ['172800', LEAP],
    ['-1', LEAP],
    ['-2000', COMMON],
    ['0', ['不存在0年这个年份！', RED]],
    ['-0', ['不存在0年这个年份！', RED]],
    ['2147483647', COMMON],
    ['-2147483647', COMMON],
    ['2147483648', OUT_OF_RANGE],
    ['-2147483648', OUT_OF_RANGE],
    ['1' + '0'.repeat(300), OUT_OF_RANGE],
    ['二〇〇〇', NOT_INTEGER],
    ['２０００', NOT_INTEGER],
    ['闰年', NOT_INTEGER],
    ['+5', NOT_INTEGER],
    ['1 2', NOT_INTEGER],
    ['1e3', NOT_INTEGER],
    ['20\u000000', NOT_INTEGER],
  ];
  for (const [entry, [text, colour]] of cases) {
    await t.test(JSON.stringify(entry.length > 20 ? `${entry.slice(0, 8)}… (${entry.length})` : entry),
      async () => {
        await query(shared.page, entry);
        assert.deepEqual(await label3(shared.page), { text, colour });
        assert.equal((await box(shared.page)).open, false);
      });
  }
});

test('entries that are no number open the box, and Label3 keeps its line', async (t) => {
  const cases = [
    ['   ', notANumber('   ')],
    ['2000\t', notANumber('2000\t')],
    ['\t-5', notANumber('\t-5')],
  ];
  for (const [entry, message] of cases) {
    await t.test(JSON.stringify(entry), async () => {
      await query(shared.page, '2000');
      await query(shared.page, entry);
      const shown = await box(shared.page);
      assert.deepEqual(shown, { open: true, role: 'alertdialog', title: 'zelqua', text: message,
        focused: 'ErrorBoxOk', button: '确定', icon: true });
      await shared.page.keyboard.press('Enter');
      assert.equal((await box(shared.page)).open, false);
      assert.deepEqual(await label3(shared.page), { text: LEAP[0], colour: LEAP[1] });
    });
  }
});

test('6,000 digits open the box shortened in the middle', async () => {
  const entry = '9'.repeat(6000);
  await query(shared.page, entry);
  const { open, text } = await box(shared.page);
  assert.ok(open);
  assert.ok(text.length <= 1001, `the box shows ${text.length} characters`);
  assert.match(text, /^'9+…9+' is not a valid floating point value\.$/);
  await shared.page.keyboard.press('Escape');
  assert.equal((await box(shared.page)).open, false);
});

test('the box is modal: 查询 behind it cannot be pressed', async () => {
  await query(shared.page, ' ');
  const blocked = await shared.page.locator('#Button1').click({ timeout: 500 }).then(() => false, () => true);
  assert.ok(blocked, 'a click reached 查询 behind the box');
  await shared.page.keyboard.press('Escape');
});

test('Enter and Esc in Edit1 start nothing', async () => {
  await query(shared.page, '1900');
  const before = await label3(shared.page);
  await shared.page.focus('#Edit1');
  await shared.page.keyboard.insertText('4');
  for (const key of ['Enter', 'Escape']) {
    await shared.page.keyboard.press(key);
  }
  await shared.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  assert.deepEqual(await label3(shared.page), before);
  assert.equal((await box(shared.page)).open, false);
  assert.equal(await shared.page.inputValue('#Edit1'), '19004');
});

test('without the module\'s file 查询 says so in the box, and answers once it is back', async (t) => {
  for (const file of ['zelqua.wasm', 'zelqua.js']) {
    await t.test(file, async (tt) => {
      const folder = mkdtempSync(join(tmpdir(), 'zelqua-site-'));
      tt.after(() => rmSync(folder, { recursive: true, force: true }));
      cpSync(site, folder, { recursive: true });
      renameSync(join(folder, file), join(folder, `${file}.away`));
      const server = await serve(folder);
      tt.after(() => server.stop());
      const { browser, page, errors } = await openPage(server.url);
      tt.after(() => browser.close());
      for (let click = 0; click < 2; ++click) {
        await query(page, '2000');
        assert.deepEqual(await box(page), { open: true, role: 'alertdialog', title: form.window.caption,
          text: '查询未能载入，请重新加载此页。', focused: 'ErrorBoxOk', button: '确定', icon: true });
        await page.keyboard.press('Escape');
      }
      renameSync(join(folder, `${file}.away`), join(folder, file));
      await query(page, '2000');
      assert.deepEqual(await label3(page), { text: LEAP[0], colour: LEAP[1] });
      assert.deepEqual(errors, []);
    });
  }
});

test('no script error on the way', () => {
  assert.deepEqual(shared.session.errors, []);
});

// The entry in the address's fragment: a link with one answers on load, and
// when only the fragment changes, as a click on 查询 would, online and from the
// offline cache; each query writes its entry back without a new history entry.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, openPage, query, markAnswer, answered, label3, box } from './browser.mjs';

const RED = 'rgb(255, 0, 0)';
const LONG = '1' + '0'.repeat(4932);
const TOO_LONG = '9'.repeat(4933);
// A fragment, the entry it stands for, and what the page shows for it.
const LINKS = [
  ['2000', '2000', ['你录入的年份是闰年！', 'rgb(0, 0, 255)']],
  ['1900', '1900', ['你录入的年份不是闰年！', RED]],
  ['%20-0', ' -0', ['不存在0年这个年份！', RED]],
  ['abc', 'abc', ['不能录入整数外的字符！', RED]],
  [LONG, LONG, ['您录入的年份超限了！', RED]],
  [TOO_LONG, TOO_LONG, 'box'],
  ['%09-5', '\t-5', 'box'],
  // Not valid percent-encoding: the entry as typed.
  ['100%', '100%', ['不能录入整数外的字符！', RED]],
  ['%E4%B8', '%E4%B8', ['不能录入整数外的字符！', RED]],
];

const shortened = (text) => (text.length > 20 ? `${text.slice(0, 8)}… (${text.length})` : text);

async function shown(page) {
  const { open, text } = await box(page);
  return {
    entry: await page.inputValue('#Edit1'),
    answer: open ? 'box' : Object.values(await label3(page)),
    boxText: open ? text : null,
  };
}

async function closeBox(page) {
  if ((await box(page)).open) await page.keyboard.press('Escape');
}

// What a click on 查询 shows for the entry, on a page that has answered nothing yet.
async function clicked(page, url, entry) {
  await page.goto(url);
  await query(page, entry);
  const found = await shown(page);
  await closeBox(page);
  return found;
}

async function loaded(page, url) {
  await page.goto('about:blank');
  await page.goto(url);
  await answered(page);
  const found = await shown(page);
  await closeBox(page);
  return found;
}

const shared = {};
before(async () => {
  shared.server = await serve();
  shared.session = await openPage(shared.server.url);
  shared.page = shared.session.page;
});
after(async () => {
  await shared.session.browser.close();
  await shared.server.stop();
});

async function linksAnswer(t) {
  const { page } = shared;
  for (const [fragment, entry, answer] of LINKS) {
    await t.test(shortened(fragment), async () => {
      const onLoad = await loaded(page, `${shared.server.url}#${fragment}`);
      assert.equal(onLoad.entry, entry);
      assert.deepEqual(onLoad.answer, answer);
      assert.deepEqual(onLoad, await clicked(page, shared.server.url, entry));
    });
  }
}

test('a link with the entry answers on load as a click would', linksAnswer);

test('a new fragment in the open page answers it', async () => {
  const { page } = shared;
  await loaded(page, `${shared.server.url}#2000`);
  await markAnswer(page);
  await page.goto(`${shared.server.url}#1900`);
  await answered(page);
  assert.deepEqual(await shown(page), { entry: '1900', answer: ['你录入的年份不是闰年！', RED], boxText: null });
});

test('each query writes its entry into the fragment, and the link brings it back', async (t) => {
  const { page } = shared;
  const entries = ['', ' ', '-', '\t-5', '20\u000000', '#2000', '50%', '二〇〇〇', 'a&b=c', TOO_LONG];
  for (const entry of entries) {
    await t.test(JSON.stringify(shortened(entry)), async () => {
      await page.goto(shared.server.url);
      const visits = await page.evaluate(() => history.length);
      await query(page, entry);
      const first = await shown(page);
      await closeBox(page);
      const link = await page.evaluate(() => location.href);
      assert.equal(await page.evaluate(() => history.length), visits);
      assert.equal(link, `${shared.server.url}#${encodeURIComponent(entry)}`);
      assert.deepEqual(await loaded(page, link), first);
    });
  }
});

test('offline, from the cache, the links answer the same', async (t) => {
  const { page } = shared;
  await page.goto(shared.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await shared.server.stop();
  await linksAnswer(t);
});

test('no script error and no breach of the security policy on the way', () => {
  assert.deepEqual(shared.session.errors, []);
});

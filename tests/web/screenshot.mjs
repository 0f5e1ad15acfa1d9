// Takes the page's picture after a query for 2000, Form1 alone, as the
// README shows it:  node tests/web/screenshot.mjs SITE_DIR OUTPUT.png
import { resolve, join } from 'node:path';

const [site, output] = process.argv.slice(2);
const root = resolve(new URL('../..', import.meta.url).pathname);
process.env.ZELQUA_WEB_MODULES ??= join(root, 'web', 'node_modules');
process.env.ZELQUA_SITE = resolve(site);
// The form's facts, from the build tree that the site was built in.
process.env.ZELQUA_FORM_FACTS ??= join(resolve(site), '..', 'form', 'form_facts.sh');
const { serve, chromium, chromiumOptions, query, form } = await import('./browser.mjs');
const server = await serve();
const browser = await chromium.launch(chromiumOptions);
const page = await browser.newPage({ viewport: { width: form.window.width, height: form.window.height } });
await page.goto(server.url);
await page.evaluate(() => document.fonts.ready);
await query(page, '2000');
await page.locator('#Edit1').blur();
await page.locator('#Form1').screenshot({ path: output });
await browser.close();
await server.stop();

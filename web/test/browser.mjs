// What the browser tests share: the built site served on 127.0.0.1, and Debian's Chromium
// (found on PATH) started headless through playwright-core.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../tools/serve.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const OUT = process.env.GLINTMOSS_WEB_OUT || path.join(ROOT, 'build-web');
export const SITE = path.join(OUT, 'site');

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps web installs it)');
}

export async function start() {
  if (!fs.existsSync(path.join(SITE, 'glintmoss.wasm'))) throw new Error(`no build in ${SITE}: run web/build.sh`);
  const server = await serve(SITE, 0, '127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath: chromiumOnPath(), args, headless: true});
  return {
    url, browser,
    async stop() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A phone: 390 x 844 CSS pixels at a density of 3, touch.
export async function phone(browser) {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                            hasTouch: true, isMobile: true});
  // Anything the page's Content-Security-Policy refused is an error of the page.
  await context.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) =>
      console.error(`refused by the page's policy: ${e.violatedDirective} ${e.blockedURI}`));
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return {context, page, errors};
}

export async function loaded(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0,
                             null, {timeout: 30000});
}

export async function command(page, line) {
  return JSON.parse(await page.evaluate((l) => window.glintmoss.command(l), line));
}

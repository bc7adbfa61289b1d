// The page keeps the desktop's record: a profile file written by the native game loads in the
// browser from localStorage as the same profile, and a damaged record starts the game afresh.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {ROOT, start, phone, loaded, command} from './browser.mjs';

const DRIVE = process.env.GLINTMOSS_DRIVE || path.join(ROOT, 'build', 'glintmoss-drive');
const KEY = 'glintmoss/Lanternfold.json';

function drive(seed, dir, lines) {
  return execFileSync(DRIVE, ['--seed', String(seed), '--data-dir', dir],
                      {input: lines.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28})
      .split('\n').filter((l) => l !== '').map((l) => JSON.parse(l));
}

test('a record the native game wrote is the same profile in the browser', async () => {
  // A game played natively up to a banked round, left by its close button.
  const script = fs.readFileSync(path.join(ROOT, 'tests', 'recorded', 'continue_after_restart.script'), 'utf8')
                     .split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#'));
  const upTo = script.indexOf('restart');
  assert.ok(upTo > 0);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glintmoss-web-'));
  try {
    const answers = drive(57, dir, [...script.slice(0, upTo), 'restart', 'state']);
    const nativeProfile = answers[answers.length - 1].profile;
    assert.ok(nativeProfile.continueData && Object.keys(nativeProfile.continueData).length > 0,
              'the native record holds a game to continue');
    const record = fs.readFileSync(path.join(dir, 'Lanternfold.json'), 'utf8');

    const env = await start();
    try {
      const {page, errors} = await phone(env.browser);
      // Stored from another document of the site, so that no game is open to save over it
      // (that document's icon, which the site has not, is answered here).
      await page.route('**/favicon.ico', (r) => r.fulfill({status: 204}));
      await page.goto(`${env.url}manifest.webmanifest`);
      await page.evaluate(([k, v]) => localStorage.setItem(k, v), [KEY, record]);
      await loaded(page, env.url);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), KEY), record);
      const s = await command(page, 'state');
      assert.deepEqual(s.profile, nativeProfile);
      assert.deepEqual(errors, []);
    } finally {
      await env.stop();
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test('a damaged record in localStorage starts the game afresh and is replaced on the next save', async () => {
  const env = await start();
  try {
    const {page} = await phone(env.browser);
    await loaded(page, env.url);
    const fresh = (await command(page, 'state')).profile;
    await page.route('**/favicon.ico', (r) => r.fulfill({status: 204}));
    await page.goto(`${env.url}manifest.webmanifest`);
    await page.evaluate((k) => localStorage.setItem(k, '{"continueData": [1, 2'), KEY);
    await loaded(page, env.url);
    const s = await command(page, 'state');
    assert.equal(s.screen, 'mainMenu');
    assert.deepEqual(s.profile, fresh);
    // Hidden, the game saves: the record is whole JSON again.
    await command(page, 'deactivate');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    const stored = await page.evaluate((k) => localStorage.getItem(k), KEY);
    assert.doesNotThrow(() => JSON.parse(stored));
  } finally {
    await env.stop();
  }
});

// The announcements and the reduced-motion switch in the browser: the page's game announces
// what the native driver's does, byte for byte, and the page follows the system's
// reduced-motion setting without a fault, at the start and when it changes.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {ROOT, start, phone, loaded} from './browser.mjs';

const DRIVE = process.env.GLINTMOSS_DRIVE || path.join(ROOT, 'build', 'glintmoss-drive');

test('a recorded game announces in the browser as in glintmoss-drive, reduced motion or not', async () => {
  const text = fs.readFileSync(path.join(ROOT, 'tests', 'recorded', 'arcade_natural_a.script'), 'utf8');
  const seed = /^# seed (\d+)/m.exec(text)[1];
  const played = text.split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#') &&
                                               l.trim() !== 'quit');
  const lines = ['motion full'].concat(...played.map((l) => [l, 'announcements']));
  const native = execFileSync(DRIVE, ['--seed', seed], {input: lines.join('\n') + '\n',
                                                        encoding: 'utf8', maxBuffer: 1 << 28})
                     .split('\n').filter((l) => l !== '');
  const said = native.filter((l) => l.includes('"announcements":[{'));
  assert.ok(said.length > 20, 'the game announces as it is played');
  const env = await start();
  try {
    const {context, page, errors} = await phone(env.browser);
    await page.emulateMedia({reducedMotion: 'reduce'});
    await loaded(page, `${env.url}?seed=${seed}`);
    const browser = await page.evaluate((ls) => ls.map((l) => window.glintmoss.command(l)), lines);
    assert.deepEqual(browser, native);
    // The setting changes while the page plays: the page follows it and goes on.
    await page.emulateMedia({reducedMotion: 'no-preference'});
    await page.waitForTimeout(200);
    await page.emulateMedia({reducedMotion: 'reduce'});
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => window.glintmoss.command('motion reduced')),
                 '{"ok":true,"reducedMotion":true}');
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await env.stop();
  }
});

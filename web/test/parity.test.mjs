// The same seed and the same commands answer the same in the browser as in glintmoss-drive:
// every recorded game's script, line for line, byte for byte.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {ROOT, start, phone, loaded} from './browser.mjs';

const DRIVE = process.env.GLINTMOSS_DRIVE || path.join(ROOT, 'build', 'glintmoss-drive');
const RECORDED = path.join(ROOT, 'tests', 'recorded');

function scripts() {
  return fs.readdirSync(RECORDED).filter((f) => f.endsWith('.script')).sort().map((f) => {
    const text = fs.readFileSync(path.join(RECORDED, f), 'utf8');
    const seed = /^# seed (\d+)/m.exec(text);
    assert.ok(seed, `${f} names its seed`);
    const lines = text.split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#'));
    return {name: f, seed: seed[1], lines};
  });
}

test('every recorded game answers in the browser byte for byte as in glintmoss-drive', async () => {
  assert.ok(fs.existsSync(DRIVE), `${DRIVE} is built`);
  const all = scripts();
  assert.ok(all.length > 0);
  const env = await start();
  try {
    const {page, errors} = await phone(env.browser);
    for (const s of all) {
      const native = execFileSync(DRIVE, ['--seed', s.seed], {input: s.lines.join('\n') + '\n',
                                                               encoding: 'utf8', maxBuffer: 1 << 28})
                         .split('\n').filter((l) => l !== '');
      await loaded(page, `${env.url}?seed=${s.seed}`);
      const browser = await page.evaluate((lines) => lines.map((l) => window.glintmoss.command(l)), s.lines);
      assert.equal(browser.length, s.lines.length);
      assert.equal(native.length, s.lines.length, `${s.name}: the driver answered every line`);
      for (let i = 0; i < s.lines.length; ++i)
        assert.equal(browser[i], native[i], `${s.name} line ${i + 1} (${s.lines[i]})`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

test('a bad command is answered as the driver answers it, and the page goes on', async () => {
  const lines = ['fly away', 'tap nowhere', 'wait -5', 'swipe 2 0', 'random 1.5', 'state'];
  const native = execFileSync(DRIVE, ['--seed', '3'], {input: lines.join('\n') + '\n', encoding: 'utf8'})
                     .split('\n').filter((l) => l !== '');
  const env = await start();
  try {
    const {page} = await phone(env.browser);
    await loaded(page, `${env.url}?seed=3`);
    const browser = await page.evaluate((ls) => ls.map((l) => window.glintmoss.command(l)), lines);
    assert.deepEqual(browser, native);
    assert.match(browser[0], /"ok":false/);
  } finally {
    await env.stop();
  }
});

// axe-core (pinned in package.json, test-only) finds no violation on the page at each screen a
// player meets: the main menu, a round, solve entry, the results, the gift shop, help and an
// open full-screen advert. The page is the scripted one (?seed=), moved by the driver's
// commands, and checked as the screen reader's layer shows it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {ROOT, start, phone, loaded, command} from './browser.mjs';

const AXE = fs.readFileSync(path.join(ROOT, 'web/node_modules/axe-core/axe.min.js'), 'utf8');
const ALPHABET = 'QWERTYUIOPASDFGHJKLZXCVBNM';  // the letter picker's keys btn01..btn26

async function run(page, lines) {
  for (const line of lines) {
    const a = await command(page, line);
    assert.equal(a.ok, true, `${line}: ${JSON.stringify(a)}`);
  }
  // Two frames: the layer follows the game on the next one.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function violations(page, where) {
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
  assert.deepEqual(found, [], `axe at ${where}`);
  // The layer really mirrors the screen: it has buttons to check.
  assert.ok(await page.locator('#access button').count() > 0, `no buttons in the layer at ${where}`);
}

// Types the phrase's hidden letters in solve entry and enters it.
async function solve(page) {
  await run(page, ['tap solveBtn', 'wait 2000']);
  const st = await command(page, 'state');
  const [letters, states] = st.round.holder;
  for (let r = 0; r < 3; ++r)
    for (let c = 0; c < 12; ++c)
      if (states[r][c] === 0) {
        const k = ALPHABET.indexOf(letters[r][c]) + 1;
        await run(page, [`tap letterPicker.btn${String(k).padStart(2, '0')}`]);
      }
  await run(page, ['tap enterBtn', 'wait 4000']);
  assert.equal((await command(page, 'phase')).phase, 'results');
}

test('axe-core finds no violation on any screen a player meets', {timeout: 240000}, async () => {
  const server = await start();
  try {
    const {page, errors} = await phone(server.browser);
    await loaded(page, `${server.url}?seed=11`);
    await page.evaluate(AXE);
    await run(page, ['wait 1500']);
    await violations(page, 'the main menu');

    await run(page, ['tapcaption PLAY', 'wait 1500', 'tapcaption FREE PLAY', 'wait 1500',
                     'tapcaption NORMAL ROUND', 'wait 3000']);
    await violations(page, 'the game screen');
    await run(page, ['tap solveBtn', 'wait 2000']);
    await violations(page, 'solve entry');
    await run(page, ['tap backBtn', 'wait 2000']);
    await solve(page);
    await violations(page, 'the results');

    // Rounds played on to the fifth result, which brings the full-screen advert.
    for (let round = 2; round <= 5; ++round) {
      await run(page, ['swipe 0 -1', 'wait 3000']);
      await solve(page);
    }
    await run(page, ['wait 3000']);
    const card = await command(page, 'control interstitial');
    assert.equal(card.visible, true, 'the advert is up after the fifth result');
    await violations(page, 'an open advert');

    await run(page, ['tap interstitial.card.closeBtn', 'wait 1000', 'swipe 0 1', 'wait 2500',
                     'tapcaption GIFT SHOP', 'wait 1500']);
    await violations(page, 'the gift shop');
    await run(page, ['tap closeBtn', 'wait 1500', 'tapcaption HELP', 'wait 1500']);
    await violations(page, 'help');
    assert.deepEqual(errors, []);
  } finally {
    await server.stop();
  }
});

// The whole screen: the stage takes a phone's shape (no band above or below it), keeps it
// through a toolbar's or a turn's resize in play, and a control too small for a thumb answers
// to a touch in its larger area.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {start, phone, loaded, command} from './browser.mjs';

async function touchStage(page, sx, sy) {
  const [x, y] = await page.evaluate(([a, b]) => window.glintmoss.stageToPage(a, b), [sx, sy]);
  await page.touchscreen.tap(x, y);
}

test('the stage fills a tall phone and takes a new shape only at the main menu', async () => {
  const env = await start();
  try {
    const {page, errors} = await phone(env.browser);
    await loaded(page, `${env.url}?play-seed=5`);
    const bg = await command(page, 'control bg');
    assert.equal(bg.height, 1039);
    const edges = await page.evaluate((h) => {
      const r = document.getElementById('stage').getBoundingClientRect();
      const [, top] = window.glintmoss.stageToPage(0, 0);
      const [, foot] = window.glintmoss.stageToPage(0, h);
      return {top: top - r.top, foot: r.bottom - foot};
    }, bg.height);
    assert.ok(Math.abs(edges.top) <= 1 && Math.abs(edges.foot) <= 1,
              `bands of ${edges.top} and ${edges.foot} CSS pixels`);
    // In a menu past the main one, a shorter page leaves the stage as it is, letterboxed.
    await command(page, 'tapcaption PLAY');
    await page.setViewportSize({width: 390, height: 700});
    await page.waitForTimeout(200);
    assert.equal((await command(page, 'control bg')).height, 1039);
    await command(page, 'tapcaption BACK');
    await page.waitForTimeout(100);
    assert.equal((await command(page, 'control bg')).height, Math.round(480 * 700 / 390));
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

test('on a 360-pixel phone a touch beside a small control, in its tap area, reaches it', async () => {
  const env = await start();
  try {
    const {page, errors} = await phone(env.browser);
    await page.setViewportSize({width: 360, height: 640});
    await loaded(page, `${env.url}?play-seed=5`);
    await command(page, 'tapcaption OPTIONS');
    const close = await command(page, 'control closeBtn');
    assert.ok(close.hitHeight * 0.75 >= 44, `a ${close.hitHeight}-unit area`);
    // Two units above its box, inside its area: the options close.
    await touchStage(page, close.stageX + close.width / 2, close.stageY - 2);
    await page.waitForFunction(() => JSON.parse(window.glintmoss.command('state')).screen === 'mainMenu');
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

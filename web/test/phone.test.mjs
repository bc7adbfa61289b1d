// Phone manners: a phone turned on its side gets a card over a paused game, the notch's safe
// areas are kept clear (emulated insets), and the page neither scrolls nor bounces.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {start, phone, loaded, command} from './browser.mjs';

test('a phone turned on its side shows a card over the paused game, and turned back plays on', async () => {
  const env = await start();
  try {
    const {page, errors} = await phone(env.browser);
    await loaded(page, `${env.url}?play-seed=5`);
    await command(page, 'tap btn01');  // PLAY: the play menu, where a pause shows
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => window.glintmoss.stats.sideways);
    assert.equal(await page.isVisible('#turn'), true);
    assert.equal(await page.textContent('#turn h2'), 'TURN YOUR PHONE');
    assert.equal((await command(page, 'state')).paused, true);
    await page.setViewportSize({width: 390, height: 844});
    await page.waitForFunction(() => !window.glintmoss.stats.sideways);
    assert.equal(await page.isVisible('#turn'), false);
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

test('the stage keeps clear of a notch\'s safe areas, and the page does not scroll or bounce', async () => {
  const env = await start();
  try {
    const {context, page} = await phone(env.browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34, left: 0, right: 0}});
    await loaded(page, env.url);
    const box = await page.evaluate(() => {
      const r = document.getElementById('stage').getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, height: window.innerHeight};
    });
    assert.equal(box.top, 47);
    assert.equal(box.height - box.bottom, 34);
    // The top of the stage's first control is on screen below the notch.
    const [, y] = await page.evaluate(() => window.glintmoss.stageToPage(0, 0));
    assert.ok(y >= 47, `the stage starts at ${y}`);
    const style = await page.evaluate(() => ['html', 'body'].map((t) => {
      const s = getComputedStyle(document.querySelector(t));
      return [s.overscrollBehaviorY, s.overflowY, s.touchAction];
    }));
    assert.deepEqual(style, [['none', 'hidden', 'none'], ['none', 'hidden', 'none']]);
    // A drag down the page moves nothing.
    await page.mouse.wheel(0, 400);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
  } finally {
    await env.stop();
  }
});

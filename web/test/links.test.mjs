// An address the game opens (here the house advert's download page) leaves in a new tab with no
// way back to the game's page, and is what the hook's `opened` reports. The new tab's request is
// refused here: nothing leaves this machine.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {start, phone, loaded, command} from './browser.mjs';

test('the advert banner opens its page in a new tab with noopener', async () => {
  const env = await start();
  try {
    const {context, page, errors} = await phone(env.browser);
    const outside = [];
    await context.route((url) => !url.href.startsWith(env.url), (route) => {
      outside.push(route.request().url());
      return route.abort();
    });
    await loaded(page, `${env.url}?play-seed=3`);
    // The banner loads after a moment.
    let banner = null;
    for (let i = 0; i < 100 && !(banner && banner.visible && banner.opacity > 0.99); ++i) {
      await page.waitForTimeout(100);
      banner = await command(page, 'control adBanner');
    }
    assert.ok(banner && banner.visible, 'the banner shows');
    await command(page, 'opened');  // nothing before the tap counts
    const [x, y] = await page.evaluate(([sx, sy]) => window.glintmoss.stageToPage(sx, sy),
                                       [banner.stageX + banner.width / 2, banner.stageY + banner.height / 2]);
    const popup = context.waitForEvent('page', {timeout: 10000});
    await page.touchscreen.tap(x, y);
    const tab = await popup;
    const opened = (await command(page, 'opened')).opened;
    assert.equal(opened.length, 1);
    assert.match(opened[0], /^https:\/\//);
    for (let i = 0; i < 50 && !outside.includes(opened[0]); ++i) await page.waitForTimeout(100);
    assert.deepEqual(outside, [opened[0]], 'the tab asked for that address and nothing else');
    await tab.waitForLoadState('load');
    assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab has no way back');
    assert.equal((await command(page, 'state')).screen, 'mainMenu', 'the game stays where it was');
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

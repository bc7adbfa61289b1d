// Progress that survives the browser: a damaged record's copy kept under its own key, a storage
// that throws or is full told on a card with the game going on, EXIT's card, a bad seed, and a
// second tab of the same origin refused while the first plays on with its record intact.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {start, phone, loaded, command} from './browser.mjs';

const KEY = 'glintmoss/Lanternfold.json';

// A record stored from another document of the site, so that no game is open to save over it.
async function stored(page, url, entries) {
  await page.route('**/favicon.ico', (r) => r.fulfill({status: 204}));
  await page.goto(`${url}manifest.webmanifest`);
  await page.evaluate((all) => {
    localStorage.clear();
    for (const [k, v] of all) localStorage.setItem(k, v);
  }, entries);
}

const cardOf = (page) => page.evaluate(() => {
  const c = document.getElementById('card');
  return c.hidden ? null : {kind: c.dataset.kind, title: document.getElementById('card-title').textContent};
});

async function tapControl(page, path) {
  const c = await command(page, `control ${path}`);
  assert.equal(c.ok, true, `control ${path}`);
  const [x, y] = await page.evaluate(([sx, sy]) => window.glintmoss.stageToPage(sx, sy),
                                     [c.stageX + c.width * c.scaleX / 2, c.stageY + c.height * c.scaleY / 2]);
  await page.touchscreen.tap(x, y);
}

async function until(what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('a damaged record is kept, byte for byte, under its own key, and replaced by a whole one', async () => {
  const env = await start();
  try {
    const {page, errors} = await phone(env.browser);
    const damaged = '{"continueData": [1, 2';
    await stored(page, env.url, [[KEY, damaged]]);
    await loaded(page, env.url);
    const s = await command(page, 'state');
    assert.equal(s.screen, 'mainMenu');
    await command(page, 'deactivate');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    const keys = await page.evaluate(() => Object.keys(localStorage).sort());
    assert.ok(keys.includes(`${KEY}.corrupt`), `the copy is kept: ${keys}`);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), `${KEY}.corrupt`), damaged);
    const record = await page.evaluate((k) => localStorage.getItem(k), KEY);
    assert.doesNotThrow(() => JSON.parse(record), 'the record is whole JSON again');
    // Reloaded, the copy is still there and no second one is made of the same damage.
    await loaded(page, env.url);
    const again = await page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepEqual(again.filter((k) => k.includes('.corrupt')), [`${KEY}.corrupt`]);
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

for (const kind of ['refused', 'full']) {
  test(`a storage that ${kind === 'full' ? 'is full' : 'throws'} is told on a card, and the game goes on`, async () => {
    const env = await start();
    try {
      const {context, page} = await phone(env.browser);
      await loaded(page, env.url);
      // A first save, whole, then a storage that refuses every later one.
      await command(page, 'deactivate');
      const before = await page.evaluate((k) => localStorage.getItem(k), KEY);
      assert.ok(before);
      await context.addInitScript((code) => {
        const original = Storage.prototype.setItem;
        Storage.prototype.setItem = function (k, v) {
          if (String(k).startsWith('glintmoss/'))
            throw code === 'full' ? new DOMException('the quota is full', 'QuotaExceededError') : new Error('storage refused');
          return original.call(this, k, v);
        };
      }, kind);
      await loaded(page, env.url);
      // Play changes the record: the options' sound switch, by finger.
      await tapControl(page, 'btn02');  // OPTIONS
      await until('the options', async () => (await command(page, 'state')).screen === 'options');
      await page.waitForTimeout(800);
      await tapControl(page, 'audioBtn');
      await command(page, 'deactivate');
      await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      assert.deepEqual(await cardOf(page), {kind, title: kind === 'full' ? 'STORAGE FULL' : 'PROGRESS NOT SAVED'});
      // The game goes on, and what was saved is untouched.
      await page.click('#card-ok');
      assert.equal(await cardOf(page), null);
      assert.equal((await command(page, 'wait 100')).ok, true);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), KEY), before);
    } finally {
      await env.stop();
    }
  });
}

test('EXIT in a browser says the game closes with its tab', async () => {
  const env = await start();
  try {
    const {page} = await phone(env.browser);
    await loaded(page, env.url);
    await until('EXIT', async () => (await command(page, 'control btn07.textBox')).text === 'EXIT');
    await page.waitForTimeout(800);
    await tapControl(page, 'btn07');
    await until('the card', () => cardOf(page));
    assert.deepEqual(await cardOf(page), {kind: 'closed', title: 'GLINTMOSS IS CLOSED'});
  } finally {
    await env.stop();
  }
});

test('a bad seed answers with an error', async () => {
  const env = await start();
  try {
    const {page} = await phone(env.browser);
    for (const bad of ['abc', '-1', '1.5', '18446744073709551616', '']) {
      await page.goto(`${env.url}?seed=${encodeURIComponent(bad)}`);
      await page.waitForFunction(() => window.glintmoss && window.glintmoss.badSeed);
      const answer = JSON.parse(await page.evaluate(() => window.glintmoss.command('state')));
      assert.equal(answer.ok, false, bad);
      assert.match(answer.error, /bad seed/);
      assert.equal((await cardOf(page)).kind, 'seed');
    }
    // The largest seed is good.
    await loaded(page, `${env.url}?seed=18446744073709551615`);
    assert.equal((await command(page, 'state')).screen, 'mainMenu');
  } finally {
    await env.stop();
  }
});

test('a second tab of the same origin is refused, and the first plays on with its record', async () => {
  const env = await start();
  try {
    const {context, page} = await phone(env.browser);
    await loaded(page, env.url);
    await command(page, 'deactivate');
    const record = await page.evaluate((k) => localStorage.getItem(k), KEY);
    const second = await context.newPage();
    await second.goto(env.url);
    await second.waitForFunction(() => window.glintmoss && window.glintmoss.error);
    assert.deepEqual(await cardOf(second), {kind: 'tab', title: 'ALREADY OPEN'});
    assert.match(JSON.parse(await second.evaluate(() => window.glintmoss.command('state'))).error, /another tab/);
    await second.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await second.close();
    // The first goes on; its record is as it left it.
    assert.equal((await command(page, 'state')).screen, 'mainMenu');
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), KEY), record);
    // With the first gone, a new tab plays.
    await page.close();
    const third = await context.newPage();
    await loaded(third, env.url);
    assert.equal((await command(third, 'state')).screen, 'mainMenu');
  } finally {
    await env.stop();
  }
});

test('a tab discarded while hidden mid-round comes back to CONTINUE', async () => {
  const env = await start();
  try {
    const {context, page, errors} = await phone(env.browser);
    await loaded(page, `${env.url}?play-seed=57`);
    const run = (lines) => page.evaluate((ls) => ls.map((l) => JSON.parse(window.glintmoss.command(l))), lines);
    await run(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800',
               'random 0.625 0.8333333333333334 0.75 0.5', 'tapcaption NEW GAME', 'wait 3000']);
    const [s] = await run(['state']);
    assert.equal(s.screen, 'game');
    // Hidden: the round is kept as the quit dialog's YES would keep it, and the game stays.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    const record = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), KEY));
    assert.ok(record.continueData && Object.keys(record.continueData).length > 0, 'the round is kept');
    assert.equal((await run(['state']))[0].screen, 'game');
    // The browser discards the tab; the player comes back.
    await page.close();
    const back = await context.newPage();
    await loaded(back, env.url);
    const again = (lines) => back.evaluate((ls) => ls.map((l) => JSON.parse(window.glintmoss.command(l))), lines);
    await again(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800']);
    assert.equal((await again(['control btn02']))[0].opacity, 1, 'CONTINUE is offered');
    await again(['tapcaption CONTINUE', 'wait 2000']);
    const [c] = await again(['state']);
    assert.equal(c.screen, 'game');
    assert.deepEqual(c.round.gamePuzzles, s.round.gamePuzzles);
    assert.equal(c.round.round, s.round.round);
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

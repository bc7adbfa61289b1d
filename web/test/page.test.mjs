// The page as a player on a phone meets it: a round played by real touch (taps and swipes at the
// controls' places), the state checked through the hook, the page reloaded and the saved game
// continued, the page reloaded offline, screenshots, and the figures of the build.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {OUT, SITE, start, phone, loaded, command} from './browser.mjs';

const SHOTS = path.join(OUT, 'shots');
const ALPHABET = 'QWERTYUIOPASDFGHJKLZXCVBNM';  // the letter picker's keys btn01..btn26

async function where(page, controlPath) {
  const c = await command(page, `control ${controlPath}`);
  assert.equal(c.ok, true, `control ${controlPath}: ${JSON.stringify(c)}`);
  const [x, y] = await page.evaluate(([sx, sy]) => window.glintmoss.stageToPage(sx, sy),
                                     [c.stageX + c.width * c.scaleX / 2, c.stageY + c.height * c.scaleY / 2]);
  return {x, y, control: c};
}

// A finger's tap at the middle of a control.
async function touch(page, controlPath) {
  const {x, y} = await where(page, controlPath);
  await page.touchscreen.tap(x, y);
}

// A finger's drag across the stage from its middle, by (dx, dy) CSS pixels, in a few moves.
async function swipe(page, cdp, dx, dy) {
  const [x, y] = await page.evaluate(() => window.glintmoss.stageToPage(240, 400));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  for (let i = 1; i <= 5; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
                   {type: 'touchMove', touchPoints: [{x: x + dx * i / 5, y: y + dy * i / 5}]});
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function until(page, what, check, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) {
      const st = await command(page, 'state');
      const r = st.round || {};
      assert.fail(`timed out waiting for ${what}; the game: ${JSON.stringify({
        screen: st.screen, feedback: st.feedback, paused: st.paused, time: st.time, cash: r.cash,
        spinValue: r.spinValue, speed: r.speed, wheelPos: r.wheelPos, usedLetters: r.usedLetters})}`);
    }
    await page.waitForTimeout(100);
  }
}

// A control on the stage and at rest (not sliding in): in the same place over a quarter of a
// second of the game's own time (a slow machine's stalled frames do not count as rest).
async function settled(page, controlPath, timeout = 30000) {
  let place = null;
  let since = 0;
  return until(page, `${controlPath} at rest on the stage`, async () => {
    const c = await command(page, `control ${controlPath}`);
    const now = (await command(page, 'wait 0')).time;
    const here = c.ok && (await onStage(page, c)) ? `${c.stageX},${c.stageY}` : null;
    if (here !== place) {
      place = here;
      since = now;
    }
    return here !== null && now - since >= 250 && c;
  }, timeout);
}

// Within the stage, as tall as the screen's background (the phone's shape gives its height).
async function onStage(page, c) {
  const tall = (await command(page, 'control bg')).height;
  return c.visible && c.opacity > 0.99 && c.stageY >= 0 && c.stageY + c.height <= tall;
}

async function caption(page, controlPath) {
  const t = await command(page, `control ${controlPath}.textBox`);
  return t.ok ? t.text : (await command(page, `control ${controlPath}`)).text;
}

async function tapCaptioned(page, controlPath, text) {
  await until(page, `${text} on the stage`, async () => {
    const c = await command(page, `control ${controlPath}`);
    return c.ok && (await onStage(page, c)) && (await caption(page, controlPath)) === text;
  });
  await touch(page, controlPath);
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((a, b) => a + b, 0) / (sorted.length || 1);
  return {mean: +mean.toFixed(2), p95: +(sorted[Math.floor(sorted.length * 0.95)] || 0).toFixed(2),
          max: +(sorted[sorted.length - 1] || 0).toFixed(2), frames: sorted.length};
}

test('a round played by touch, continued after a reload, and the page offline', async () => {
  fs.mkdirSync(SHOTS, {recursive: true});
  const figures = {};
  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), {level: 9}).length;
  figures.gzipBytes = {wasm: gz('glintmoss.wasm'), js: gz('glintmoss.js') + gz('app.js')};
  figures.gzipBytes.total = figures.gzipBytes.wasm + figures.gzipBytes.js;
  // Beside the code: the two fonts, the page, its style, manifest, worker and icons.
  figures.gzipBytes.wholePage = fs.readdirSync(SITE).reduce((sum, f) => sum + gz(f), 0);

  const env = await start();
  try {
    const {context, page, errors} = await phone(env.browser);
    const cdp = await context.newCDPSession(page);
    // Seed 57: a deal whose first round the recorded games know (continue_after_restart).
    await loaded(page, `${env.url}?play-seed=57`);
    figures.load = await page.evaluate(() => ({
      firstFrameMs: +window.glintmoss.stats.firstFrame.toFixed(1),
      takesTapsMs: +window.glintmoss.stats.ready.toFixed(1)}));
    let s = await command(page, 'state');
    assert.equal(s.screen, 'mainMenu');
    await page.waitForTimeout(400);
    await page.screenshot({path: path.join(SHOTS, 'main-menu.png')});

    // PLAY -> ARCADE -> NEW GAME, by finger.
    await tapCaptioned(page, 'btn01', 'PLAY');
    // The menus' music, started by the game before the page could sound, is heard once the
    // first touch has started the audio, from where the game has it.
    await until(page, 'the music heard', () => page.evaluate(() => window.glintmoss.stats.heard.includes('MenuMusic')));
    await tapCaptioned(page, 'btn01', 'ARCADE');
    await command(page, 'random 0.625 0.8333333333333334 0.75 0.5');  // the deal of round types
    await tapCaptioned(page, 'btn01', 'NEW GAME');
    s = await until(page, 'the game screen', async () => {
      const st = await command(page, 'state');
      return st.screen === 'game' && st;
    });
    // The first touch started the audio, and the buttons' sounds played through it.
    const audio = await page.evaluate(() => [window.glintmoss.stats.audio, window.glintmoss.stats.played]);
    assert.equal(audio[0], 'started');
    assert.ok(audio[1] > 0, 'sounds played');
    const phrase = s.round.gamePuzzles[0][1];
    assert.equal(phrase, 'THE MARTIAN');

    // Spin, by a tap on the spin button; the wheel turns while the frames are timed.
    await settled(page, 'spinBtn');
    await command(page, 'random 0.45 0.52');
    await page.evaluate(() => { window.glintmoss.stats.frameMs.length = 0; });
    const intervals = page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (t) => { times.push(t); if (times.length < 121) requestAnimationFrame(step); else resolve(times); };
      requestAnimationFrame(step);
    }));
    await touch(page, 'spinBtn');
    const times = await intervals;
    figures.spinFrame = {
      workMs: stats(await page.evaluate(() => window.glintmoss.stats.frameMs.slice())),
      intervalMs: stats(times.slice(1).map((t, i) => t - times[i])),
    };
    s = await command(page, 'state');
    assert.ok(s.round.speed > 0 || s.round.wheelTimer !== null, 'the wheel turns');
    await page.screenshot({path: path.join(SHOTS, 'game-wheel-turning.png')});

    // Call a consonant: M.
    await settled(page, 'letterPicker');
    await touch(page, `letterPicker.btn${String(ALPHABET.indexOf('M') + 1).padStart(2, '0')}`);
    s = await until(page, 'the M called', async () => {
      const st = await command(page, 'state');
      return st.round.usedLetters.includes('M') && st;
    });
    assert.ok(s.round.cash > 0, 'the M earned the spin');
    const cashAfterM = s.round.cash;

    // Solve: the hidden tiles' letters in order, then ENTER.
    await settled(page, 'solveBtn');
    await touch(page, 'solveBtn');
    await settled(page, 'letterPicker');
    s = await command(page, 'state');
    const [letters, states] = s.round.holder;
    const missing = [];
    for (let r = 0; r < letters.length; ++r)
      for (let c = 0; c < letters[r].length; ++c)
        if (states[r][c] === 0) missing.push(letters[r][c]);
    assert.deepEqual(missing.join(''), 'THEARTIAN');
    for (const ch of missing) {
      await touch(page, `letterPicker.btn${String(ALPHABET.indexOf(ch) + 1).padStart(2, '0')}`);
      await page.waitForTimeout(60);
    }
    await touch(page, 'enterBtn');
    s = await until(page, 'the round won', async () => {
      const st = await command(page, 'state');
      return st.round.end && st;
    });
    assert.ok(s.round.singleGameCash >= cashAfterM, 'the round\'s winnings are banked');
    await page.screenshot({path: path.join(SHOTS, 'game-solved.png')});

    // The round's card goes with a swipe down, and the second round begins.
    await settled(page, 'gameOverBox');
    await swipe(page, cdp, 0, 160);
    s = await until(page, 'round 2', async () => {
      const st = await command(page, 'state');
      return st.round.round === 1 && st;
    });
    const banked = s.round.singleGameCash;
    const puzzles = s.round.gamePuzzles;
    await settled(page, 'spinBtn');

    // The game left by its close button (the game keeps a game to continue when its screen is
    // left), then the page reloaded: hidden, it pauses and saves, and the saved game continues.
    await touch(page, 'closeBtn');
    await settled(page, 'confirmQuitWindow.btn01');
    await touch(page, 'confirmQuitWindow.btn01');
    await until(page, 'the menus', async () => (await command(page, 'state')).screen !== 'game');
    await page.reload();
    await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0);
    const stored = await page.evaluate(() => localStorage.getItem('glintmoss/Lanternfold.json'));
    assert.ok(stored && JSON.parse(stored), 'the record is in localStorage as JSON');
    s = await command(page, 'state');
    assert.equal(s.screen, 'mainMenu');
    await tapCaptioned(page, 'btn01', 'PLAY');
    await tapCaptioned(page, 'btn01', 'ARCADE');
    const cont = await command(page, 'control btn02');
    assert.equal(cont.opacity, 1, 'CONTINUE is offered');
    await tapCaptioned(page, 'btn02', 'CONTINUE');
    s = await until(page, 'the continued game', async () => {
      const st = await command(page, 'state');
      return st.screen === 'game' && st;
    });
    assert.equal(s.round.round, 1);
    assert.deepEqual(s.round.gamePuzzles, puzzles);
    assert.equal(s.round.singleGameCash, banked);

    // Offline: the worker's copy serves the page, and it plays.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await until(page, 'the offline copy kept', () => page.evaluate(() => window.glintmoss.stats.offline));
    await until(page, 'the worker in control', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    const cached = await page.evaluate(async () => {
      const urls = [];
      for (const key of await caches.keys())
        for (const r of await (await caches.open(key)).keys()) urls.push(r.url);
      return urls;
    });
    assert.ok(cached.some((u) => u.endsWith('/glintmoss.wasm')));
    for (const u of cached) assert.ok(u.startsWith(env.url), `${u} is the page's own`);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0, null, {timeout: 30000});
    s = await command(page, 'state');
    assert.equal(s.screen, 'mainMenu');
    // The keyboard, where there is one: 1 taps the first menu button, PLAY.
    await until(page, 'PLAY offline', async () => (await caption(page, 'btn01')) === 'PLAY');
    await settled(page, 'btn01');
    await page.keyboard.press('1');
    await until(page, 'the play menu offline', async () => (await caption(page, 'btn01')) === 'ARCADE');
    await settled(page, 'btn01');
    await tapCaptioned(page, 'btn01', 'ARCADE');
    await until(page, 'the arcade menu offline', async () => (await caption(page, 'btn01')) === 'NEW GAME');
    await page.screenshot({path: path.join(SHOTS, 'offline-play-menu.png')});
    await context.setOffline(false);

    assert.deepEqual(errors, []);
    fs.writeFileSync(path.join(OUT, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log(`figures: ${JSON.stringify(figures)}`);
  } finally {
    await env.stop();
  }
});

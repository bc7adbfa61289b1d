// A blind player's game: a whole arcade round (spin, call letters, buy a vowel, solve) and a
// bonus round, played in headless Chromium through the screen reader's layer alone. Buttons are
// found by role and name in the accessibility tree and activated from the keyboard (focus,
// Enter); the swipes the cards ask for are the arrow keys. What the player knows comes only from
// the layer's texts, the board's rows and the live regions: the test never looks at the canvas
// or asks the game's state. The game is a live one on a fixed seed (?play-seed=), so its clock
// runs as a player's does. Like a player who knows the game's phrases, it tells the phrase from
// the board's pattern against the list of the game's phrases, which it reads from the sources.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {ROOT, start, phone, loaded} from './browser.mjs';

const CONSONANTS = 'TNSRLHDCMGPBFYWKVXZJQ';  // the most common first
const VOWELS = 'EAOIU';

// Every phrase of the game, each as its words.
function phrases() {
  const data = path.join(ROOT, 'src/content/data');
  const out = new Set();
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir)) {
      const p = path.join(dir, name);
      if (fs.statSync(p).isDirectory()) walk(p);
      else if (name.endsWith('.txt'))
        for (const line of fs.readFileSync(p, 'utf8').split('\n'))
          if (line.trim() !== '' && !line.startsWith('#')) out.add(line.trim().toUpperCase());
    }
  };
  walk(data);
  return [...out];
}
const PHRASES = phrases();

// What the layer shows now: its buttons (name, dimmed), its texts, the board's rows.
async function look(page) {
  return page.evaluate(() => {
    const layer = document.getElementById('access');
    return {
      buttons: [...layer.querySelectorAll('button')].map((b) => ({name: b.textContent, disabled: b.getAttribute('aria-disabled') === 'true'})),
      texts: [...layer.querySelectorAll('.access-text')].map((p) => p.textContent),
      rows: [...layer.querySelectorAll('[role=group] p')].map((p) => p.textContent),
    };
  });
}

const live = (ui, name) => ui.buttons.find((b) => b.name === name && !b.disabled);
const shows = (ui, text) => ui.texts.some((t) => t.includes(text));

// The board's cells as words of letters ('' for a blank), row by row.
function boardWords(rows) {
  const words = [];
  for (const row of rows) {
    const cells = row.replace(/^Row \d: /, '').split(', ');
    let word = [];
    for (const cell of cells) {
      if (cell === 'space') {
        if (word.length) words.push(word);
        word = [];
      } else {
        word.push(cell === 'blank' ? '' : cell);
      }
    }
    if (word.length) words.push(word);
  }
  return words;
}

// The game's phrases that fit the board: the shown letters in place, and no blank holding a
// letter already called (it would show).
function candidates(rows, used) {
  const words = boardWords(rows);
  return PHRASES.filter((phrase) => {
    const ws = phrase.split(' ');
    if (ws.length !== words.length) return false;
    return ws.every((w, i) => w.length === words[i].length &&
      [...w].every((ch, k) => (words[i][k] === '' ? !used.has(ch) : words[i][k] === ch)));
  });
}

// The letters still blank on the board, in reading order, for the phrase.
function missing(rows, phrase) {
  const words = boardWords(rows);
  const ws = phrase.split(' ');
  const out = [];
  words.forEach((w, i) => w.forEach((cell, k) => { if (cell === '') out.push(ws[i][k]); }));
  return out;
}

class Player {
  constructor(page) {
    this.page = page;
    this.used = new Set();
  }

  // Focuses the button found by role and name and presses Enter on it.
  async press(name) {
    await this.until(`the button ${name}`, (u) => u.buttons.some((x) => x.name === name), 20000);
    const b = this.page.getByRole('button', {name, exact: true});
    await b.focus();
    await this.page.keyboard.press('Enter');
    await this.page.waitForTimeout(150);
  }

  // Waits until the layer shows what `check` looks for.
  async until(what, check, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      const ui = await look(this.page);
      const got = check(ui);
      if (got) return ui;
      if (Date.now() > end) assert.fail(`waited for ${what}; the layer: ${JSON.stringify(ui)}`);
      await this.page.waitForTimeout(60);
    }
  }

  async call(letter) {
    await this.press(`Letter ${letter}`);
    this.used.add(letter);
  }

  // Types the blanks of the phrase on the picker and enters it.
  async type(rows, phrase) {
    for (const letter of missing(rows, phrase)) await this.press(`Letter ${letter}`);
    await this.press('ENTER');
  }
}

async function announcements(page) {
  return page.evaluate(() => window.heard.slice());
}

test('a round and a bonus round played through the screen reader\'s layer alone', {timeout: 300000}, async () => {
  const server = await start();
  try {
    const {page, errors} = await phone(server.browser);
    // What the live regions say, as a screen reader would hear it: each change of their text.
    await page.addInitScript(() => {
      window.heard = [];
      const listen = () => {
        for (const id of ['say-polite', 'say-assertive']) {
          const region = document.getElementById(id);
          new MutationObserver(() => window.heard.push(region.textContent.trim())).observe(region, {childList: true, characterData: true, subtree: true});
        }
      };
      document.addEventListener('DOMContentLoaded', listen);
    });
    await loaded(page, `${server.url}?play-seed=27`);
    const p = new Player(page);

    // The canvas is hidden from the screen reader; the menu is buttons.
    assert.equal(await page.locator('#stage').getAttribute('aria-hidden'), 'true');
    // Tab from a layer button moves to the next one in reading order (the browser's own Tab).
    await p.until('the menu', (u) => live(u, 'PLAY') && live(u, 'OPTIONS'));
    await page.getByRole('button', {name: 'PLAY', exact: true}).focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OPTIONS');
    await p.press('PLAY');
    await p.press('ARCADE');
    await p.press('NEW GAME');
    let ui = await p.until('the round', (u) => u.rows.length > 0 && (live(u, 'Spin the wheel') || live(u, 'Swipe up to begin')));
    assert.ok(ui.texts.some((t) => t.startsWith('Category: ')), 'the header tells the category');
    assert.ok(ui.texts.some((t) => t.startsWith('CASH: ')) && ui.texts.some((t) => t.startsWith('BANK: ')));
    // A round's notice asks for a swipe up: its words are a button that swipes.
    if (live(ui, 'Swipe up to begin')) await p.press('Swipe up to begin');

    // The phrase's pattern on request, in the polite region.
    await p.press('Read the phrase');
    await p.until('the pattern read', () => true);
    assert.ok((await announcements(page)).some((a) => a.startsWith('The phrase, ')), 'the pattern is read out');

    let vowelBought = false;
    let solved = false;
    let spins = 0;
    let calls = 0;
    const end = Date.now() + 200000;
    while (!solved) {
      assert.ok(Date.now() < end, 'the round takes too long');
      ui = await look(page);
      if (shows(ui, 'ROUND SOLVED!') || shows(ui, 'OUT OF LIVES')) break;
      const fits = candidates(ui.rows, p.used);
      const known = fits.length === 1 ? fits[0] : null;
      const left = known ? new Set(missing(ui.rows, known)) : null;
      const vowelKeys = VOWELS.split('').filter((v) => live(ui, `Letter ${v}`));
      const consonantKeys = CONSONANTS.split('').filter((c) => live(ui, `Letter ${c}`));
      if (live(ui, 'ENTER')) {
        await p.type(ui.rows, known);
        solved = true;
      } else if (vowelKeys.length) {
        // Buying a vowel: one in the phrase when it is known, that leaves something to solve.
        const pick = vowelKeys.find((v) => !known || (left.has(v) && left.size > 1)) || vowelKeys[0];
        await p.call(pick);
        vowelBought = true;
      } else if (consonantKeys.length) {
        const pick = consonantKeys.find((c) => !known || (left.has(c) && left.size > 1)) || consonantKeys[0];
        await p.call(pick);
        calls += 1;
      } else if (known && vowelBought && live(ui, 'SOLVE')) {
        await p.press('SOLVE');
        await p.until('solve entry', (u) => live(u, 'ENTER'));
      } else if (!vowelBought && live(ui, 'BUY VOWEL') && p.used.size >= 2) {
        await p.press('BUY VOWEL');
        // A spin still turning can land on BUST between the look and the press: the cash is gone
        // and the game says so, and the round goes on.
        await p.until('the vowels', (u) => VOWELS.split('').some((v) => live(u, `Letter ${v}`)) ||
                      shows(u, 'NOT ENOUGH CASH FOR A VOWEL'));
      } else if (live(ui, 'Spin the wheel')) {
        await p.press('Spin the wheel');
        spins += 1;
        await page.waitForTimeout(500);
      } else {
        await page.waitForTimeout(100);
      }
    }
    assert.ok(solved, 'the round was solved by typing');
    assert.ok(vowelBought, 'a vowel was bought');
    assert.ok(spins >= 1 && calls >= 1, `the wheel was spun (${spins}) and consonants called (${calls})`);
    // The results card, once it has come up, reads its figures.
    ui = await p.until('the results', (u) => shows(u, 'ROUND SOLVED!') && u.texts.some((t) => /^ROUND CASH: \$/.test(t)));
    assert.ok(ui.texts.some((t) => /^ROUND TOTAL: \$/.test(t)), `the results lead with the total: ${ui.texts}`);

    // What happened was heard: the wheel's landings, the letters' results, the solve.
    let heard = await announcements(page);
    assert.ok(heard.some((a) => /^(\$[\d,]+\. Pick a consonant|Bankrupt|Respin)/.test(a)), `a landing heard: ${heard}`);
    assert.ok(heard.some((a) => /^(\d+ [A-Z]('s)?|No [A-Z])\b/.test(a)), `a letter's result heard: ${heard}`);
    assert.ok(heard.some((a) => a.includes('Round solved! ')), `the results heard: ${heard}`);

    // On to the next round (the card asks for a swipe down, and its words are the button that
    // makes it), out through QUIT to the menus, and a bonus round of free play. A notice's
    // swipe up is the keyboard's arrow here.
    await p.press('Swipe down for the next round');
    ui = await p.until('the second round', (u) => live(u, 'QUIT') || live(u, 'Swipe up to begin'));
    if (live(ui, 'Swipe up to begin')) {
      await page.keyboard.press('ArrowUp');
      await p.until('the wheel', (u) => live(u, 'QUIT'));
    }
    // A press the game could not take (the wheel's controls a moment between handlers) is
    // pressed again, as a player who hears nothing happen would.
    for (let tries = 0; ; ++tries) {
      await p.press('QUIT');
      try {
        await p.until('the quit dialog', (u) => live(u, 'YES'), 3000);
        break;
      } catch (e) {
        if (tries >= 3) throw e;
      }
    }
    await p.press('YES');
    await p.press('PLAY');
    await p.press('FREE PLAY');
    await p.press('BONUS ROUND');
    await p.until('the envelopes', (u) => live(u, 'Envelope B'));
    await p.press('Envelope B');
    p.used = new Set('RSTLNE');
    // Five consonants and a vowel, chosen on the picker.
    for (let chosen = 0; chosen < 5;) {
      ui = await p.until('a consonant to choose', (u) => CONSONANTS.split('').some((c) => !p.used.has(c) && live(u, `Letter ${c}`)));
      const pick = CONSONANTS.split('').find((c) => !p.used.has(c) && live(ui, `Letter ${c}`));
      await p.call(pick);
      chosen += 1;
    }
    ui = await p.until('a vowel to choose', (u) => 'AOIU'.split('').some((v) => live(u, `Letter ${v}`)));
    await p.call('AOIU'.split('').find((v) => live(ui, `Letter ${v}`)));
    ui = await p.until('the bonus entry', (u) => live(u, 'ENTER'));
    const fits = candidates(ui.rows, p.used);
    assert.ok(fits.length >= 1, `some phrase fits the bonus board: ${ui.rows}`);
    await p.type(ui.rows, fits[0]);
    ui = await p.until('the bonus result', (u) => shows(u, 'WELL DONE!') || shows(u, 'OUT OF TIME'), 60000);
    assert.ok(shows(ui, 'WELL DONE!'), `the bonus round is won (${fits.length} phrases fitted): ${ui.texts}`);
    heard = await announcements(page);
    assert.ok(heard.some((a) => a.includes('Pick an envelope for your prize')), `the envelopes heard: ${heard}`);
    assert.ok(heard.some((a) => a.includes('Well done! Bonus prize $')), `the prize heard: ${heard}`);
    assert.deepEqual(errors, []);
  } finally {
    await server.stop();
  }
});

// The bonus clock's last ten seconds go to the assertive region, the rest to the polite one; the
// scripted page (?seed=) moves the clock second by second through the driver's `wait`.
test('the bonus clock\'s last seconds are told assertively', {timeout: 120000}, async () => {
  const server = await start();
  try {
    const {page, errors} = await phone(server.browser);
    await loaded(page, `${server.url}?seed=3`);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const say = async (line) => {
      const a = JSON.parse(await page.evaluate((l) => window.glintmoss.command(l), line));
      assert.equal(a.ok, true, `${line}: ${JSON.stringify(a)}`);
      await frames();
    };
    for (const line of ['tapcaption PLAY', 'wait 1500', 'tapcaption FREE PLAY', 'wait 1500',
                        'tapcaption BONUS ROUND', 'wait 4000', 'tap bonus01', 'wait 3000'])
      await say(line);
    // Five consonants and a vowel from the picker (B C D F G, then A), as the layer names them.
    const p = new Player(page);
    for (const letter of 'BCDFGA') {
      await p.press(`Letter ${letter}`);
      await say('wait 800');
    }
    const regions = () => page.evaluate(() => ({polite: document.getElementById('say-polite').textContent.trim(),
                                                assertive: document.getElementById('say-assertive').textContent.trim()}));
    const told = [];
    for (let s = 0; s < 40; ++s) {
      await say('wait 1000');
      told.push(await regions());
    }
    const assertive = [...new Set(told.map((t) => t.assertive).filter((t) => t))];
    const polite = new Set(told.map((t) => t.polite));
    assert.ok(assertive.includes('10 seconds'), `assertive: ${assertive}`);
    assert.ok(['5', '4', '3', '2', '1'].every((n) => assertive.includes(n)), `assertive: ${assertive}`);
    assert.ok(polite.has('30 seconds') && polite.has('20 seconds'), `polite: ${[...polite]}`);
    assert.ok(!assertive.includes('20 seconds'), 'earlier seconds stay polite');
    assert.deepEqual(errors, []);
  } finally {
    await server.stop();
  }
});

// Each button of the layer stands over its control, in CSS pixels at the page's scale and offset,
// also after the window changes size, so that exploring the screen by touch finds it there.
test('the layer\'s buttons stand over their controls', {timeout: 120000}, async () => {
  const server = await start();
  try {
    const {page, errors} = await phone(server.browser);
    await loaded(page, `${server.url}?seed=4`);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const check = async (where) => {
      await frames();
      const told = JSON.parse(await page.evaluate(() => window.glintmoss.command('access')));
      const buttons = told.items.filter((i) => i.role === 'button');
      assert.ok(buttons.length > 3, where);
      for (const b of buttons) {
        const want = await page.evaluate(({x, y, width, height}) => {
          const [l, t] = window.glintmoss.stageToPage(x, y);
          const [r, btm] = window.glintmoss.stageToPage(x + width, y + height);
          return {l, t, r, btm};
        }, b.box);
        const got = await page.getByRole('button', {name: b.name, exact: true}).first().boundingBox();
        assert.ok(got, `${where}: no button ${b.name}`);
        for (const [a, e] of [[got.x, want.l], [got.y, want.t], [got.x + got.width, want.r], [got.y + got.height, want.btm]])
          assert.ok(Math.abs(a - e) < 1.5, `${where}: ${b.name} at ${JSON.stringify(got)}, its control at ${JSON.stringify(want)}`);
      }
    };
    await page.evaluate(() => window.glintmoss.command('wait 1500'));
    await check('the main menu');
    for (const line of ['tapcaption PLAY', 'wait 1500', 'tapcaption FREE PLAY', 'wait 1500',
                        'tapcaption NORMAL ROUND', 'wait 3000'])
      await page.evaluate((l) => window.glintmoss.command(l), line);
    await check('a round');
    // The board's rows each over their own row of tiles.
    for (const row of await page.locator('[role=group][aria-label=Board] p').all()) {
      const n = Number(/^Row (\d)/.exec(await row.textContent())[1]);
      const tile = JSON.parse(await page.evaluate((t) => window.glintmoss.command(`control ${t}`), `tile${String(n * 12 - 11).padStart(2, '0')}`));
      const [, top] = await page.evaluate(([x, y]) => window.glintmoss.stageToPage(x, y), [tile.stageX, tile.stageY]);
      const box = await row.boundingBox();
      assert.ok(Math.abs(box.y - top) < 3, `row ${n} at ${box.y}, its tiles at ${top}`);
    }
    await page.setViewportSize({width: 700, height: 600});
    await check('a round in a wider window');
    assert.deepEqual(errors, []);
  } finally {
    await server.stop();
  }
});

// Enter and Space on a focused layer button press that button once and nothing else: the game,
// which also answers Enter (ENTER in solve entry) and Space (SPIN), does not get them too.
test('a key on a layer button is the button\'s alone', {timeout: 120000}, async () => {
  const server = await start();
  try {
    const {page, errors} = await phone(server.browser);
    await loaded(page, `${server.url}?seed=4`);
    const run = async (line) => JSON.parse(await page.evaluate((l) => window.glintmoss.command(l), line));
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    for (const line of ['tapcaption PLAY', 'wait 1500', 'tapcaption FREE PLAY', 'wait 1500',
                        'tapcaption NORMAL ROUND', 'wait 3000', 'tap solveBtn', 'wait 2000'])
      await run(line);
    await frames();
    const entered = async () => (await run('state')).round.holder[1].flat().filter((s) => s === -1).length;
    for (const [letter, key] of [['Q', 'Enter'], ['Z', ' ']]) {
      const before = await entered();
      await page.getByRole('button', {name: `Letter ${letter}`, exact: true}).focus();
      await page.keyboard.press(key);
      await run('wait 100');
      await frames();
      assert.equal(await entered(), before + 1, `${JSON.stringify(key)} on Letter ${letter} types one letter`);
      assert.equal((await run('phase')).phase, 'solveEntry', `${JSON.stringify(key)} does not also tap ENTER`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await server.stop();
  }
});

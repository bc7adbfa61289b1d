// Shots of the moments a player should feel, in the browser build on a 390 x 844 phone: a
// solved round's celebration and its results card, and a bust. The page is opened on a
// recorded game's seed and the game replayed through the page's hook; near each moment the
// waits are paced a frame at a time in step with real time, so the page's skin (on the wall's
// clock) sees the motion unfold as on a phone.
//   node web/tools/feel_shots.mjs OUTDIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {start} from '../test/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const out = path.resolve(process.argv[2] || 'build-web/feel-shots');
fs.mkdirSync(out, {recursive: true});

function script(name) {
  const lines = fs.readFileSync(path.join(root, 'tests/recorded', `${name}.script`), 'utf8').split('\n');
  const seed = Number(lines[0].split(' ').pop());
  return {seed, lines: lines.slice(1).filter((l) => l && !l.startsWith('#') && l !== 'quit')};
}

const env = await start();
try {
  const open = async (seed) => {
    const context = await env.browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 2,
                                                  hasTouch: true, isMobile: true});
    const page = await context.newPage();
    await page.goto(`${env.url}?seed=${seed}`);
    await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0);
    const run = async (line) => JSON.parse(await page.evaluate((l) => window.glintmoss.command(l), line));
    // A wait cut into steps, kept in step with real time (the page's skin moves on the wall's
    // clock), a frame painted at least after each.
    const paced = async (ms) => {
      const t0 = Date.now();
      for (let t = 0; t < ms; t += 32) {  // two frames a step: the hook's round trip takes time
        await run(`wait ${Math.min(32, ms - t)}`);
        await page.waitForTimeout(Math.max(1, t + 32 - (Date.now() - t0)));
      }
      return Date.now() - t0;
    };
    const shot = async (name) => {
      await page.screenshot({path: path.join(out, `${name}.png`)});
      console.log(name);
    };
    return {context, page, run, paced, shot};
  };

  {  // a solved arcade round: the celebration at three instants, then the results card
    const {seed, lines} = script('arcade_natural_a');
    const p = await open(seed);
    let pacing = false;
    for (const line of lines) {
      if (line === 'tap solveBtn') pacing = true;
      if (pacing && line.startsWith('wait ')) await p.paced(Number(line.split(' ')[1]));
      else await p.run(line);
      if (pacing) await p.page.waitForTimeout(16);
      if (line === 'tap enterBtn') break;
    }
    let prev = 0;
    for (const t of [300, 900, 1800]) {
      await p.paced(t - prev);
      prev = t;
      await p.shot(`web-celebration-${t}`);
    }
    await p.paced(2200);
    await p.shot('web-results');
    await p.context.close();
  }

  {  // a bust: the recorded game whose spin lands on bankrupt (at 53.1 s of its game time, as
     // glintmoss-drive plays it), paced from a few seconds before
    const {seed, lines} = script('arcade_bankrupt_vowel');
    const p = await open(seed);
    const bustAt = 53100, paceFrom = 47000;
    let now = 0;
    for (const line of lines) {
      if (!line.startsWith('wait ')) {
        await p.run(line);
        continue;
      }
      let ms = Number(line.split(' ')[1]);
      if (now < paceFrom) {  // up to where pacing starts at once
        const jump = Math.min(ms, paceFrom - now);
        now = (await p.run(`wait ${jump}`)).time;
        ms -= jump;
      }
      const step = Math.min(ms, bustAt - now);
      if (step > 0) {
        const real = await p.paced(step);
        console.log(`paced ${step} ms of the game in ${real} ms`);
        now += step;
      }
      if (now >= bustAt) break;
    }
    let prev = 0;
    for (const t of [0, 300, 700, 1500]) {
      if (t > prev) await p.paced(t - prev);
      prev = t;
      await p.shot(`web-bust-${t}`);
    }
    await p.context.close();
  }
} finally {
  await env.stop();
}
console.log(`shots in ${out}`);

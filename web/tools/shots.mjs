// Screenshots of the page at phone sizes: the main menu, the game screen with the letter
// picker, solve entry and a round's result, each at 360 x 640, 390 x 844, 412 x 915 and
// 844 x 390, driven through the page's hook on a scripted seed, the stage taking the page's
// shape as a live page's does.
//   node web/tools/shots.mjs OUTDIR
import fs from 'node:fs';
import path from 'node:path';
import {start} from '../test/browser.mjs';

const out = path.resolve(process.argv[2] || 'build-web/phone-shots');
fs.mkdirSync(out, {recursive: true});
const SIZES = [[360, 640, 2], [390, 844, 3], [412, 915, 2.625], [844, 390, 3]];
const env = await start();
try {
  for (const [w, h, dpr] of SIZES) {
    const context = await env.browser.newContext({viewport: {width: w, height: h}, deviceScaleFactor: dpr,
                                                  hasTouch: true, isMobile: true});
    const page = await context.newPage();
    await page.goto(`${env.url}?seed=57&fit`);
    await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0);
    const run = (lines) => page.evaluate((ls) => ls.map((l) => window.glintmoss.command(l)), lines);
    const shot = async (name) => {
      await page.waitForTimeout(150);
      await page.screenshot({path: path.join(out, `${w}x${h}-${name}.png`)});
      // The stage's bands on the canvas (beside it, or above and below it), in CSS pixels.
      const tall = JSON.parse((await run(['control bg']))[0]).height;
      const bands = await page.evaluate((t) => {
        const r = document.getElementById('stage').getBoundingClientRect();
        const [left, top] = window.glintmoss.stageToPage(0, 0);
        const [right, foot] = window.glintmoss.stageToPage(480, t);
        return [top - r.top, r.bottom - foot, left - r.left, r.right - right].map((v) => Math.round(v));
      }, tall);
      console.log(`${w}x${h} ${name}: stage 480 x ${tall}, bands top ${bands[0]} bottom ${bands[1]} ` +
                  `left ${bands[2]} right ${bands[3]}`);
    };
    await run(['wait 3000']);
    await shot('main-menu');
    await run(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800',
               'random 0.625 0.8333333333333334 0.75 0.5', 'tapcaption NEW GAME', 'wait 3000',
               'random 0.45 0.52', 'tap spinBtn', 'wait 6600', 'wait 2300']);
    await shot('game-picker');
    await run(['tap letterPicker.btn26', 'wait 1600', 'tap solveBtn', 'wait 2600']);
    await shot('solve-entry');
    const s = JSON.parse((await run(['state']))[0]);
    const [letters, states] = s.round.holder;
    const missing = [];
    for (let r = 0; r < letters.length; ++r)
      for (let c = 0; c < letters[r].length; ++c)
        if (states[r][c] === 0) missing.push(letters[r][c]);
    const ALPHABET = 'QWERTYUIOPASDFGHJKLZXCVBNM';
    await run(missing.flatMap((ch) => [`tap letterPicker.btn${String(ALPHABET.indexOf(ch) + 1).padStart(2, '0')}`, 'wait 80']));
    await run(['tap enterBtn', 'wait 4000']);
    await shot('results');
    await context.close();
  }
} finally {
  await env.stop();
}
console.log(`shots in ${out}`);

// The first visit on a slow phone (tools/slow_phone.mjs: a throttled network, 1.6 Mbit/s down and
// 150 ms latency, and a CPU four times slower), the game's page measured beside a bare page that draws one text on a
// canvas, in the same run: the splash's first paint, the main menu taking taps (its first frame
// painted), the long tasks after it shows, the bytes the server sent (the worker's included), the
// idle menu's frames and a spin's. Three visits of each; the medians go to
// build-web/load-figures.json with the machine's load beside them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {OUT, SITE, start} from './browser.mjs';
import {serve} from '../tools/serve.mjs';
import {CPU_SLOWDOWN, NETWORK, slowPhone} from '../tools/slow_phone.mjs';

const BARE = `<!doctype html><html><head><meta charset="utf-8"><title>bare</title>
<meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body style="margin:0;background:#0E1A3A"><canvas id="c" width="390" height="844"></canvas>
<script>const c = document.getElementById('c').getContext('2d'); c.fillStyle = '#fff';
c.font = '32px sans-serif'; c.fillText('GLINTMOSS', 100, 400); window.readyAt = performance.now();</script>
</body></html>`;

async function measure(browser, url, sent, isGame) {
  const {context, page} = await slowPhone(browser);
  sent.bytes = 0;
  await page.goto(url);
  await page.waitForFunction((game) => game ? window.glintmoss && window.glintmoss.stats.ready : window.readyAt,
                             isGame, {timeout: 90000});
  if (isGame) await page.waitForFunction(() => window.glintmoss.stats.offline, null, {timeout: 90000});
  // The menu settled (its advert banner comes in a few seconds after it shows): four seconds after
  // it showed and a second with no frame painted, then two seconds of the idle page, its frames
  // painted and its long tasks.
  const settledMs = isGame ? await page.evaluate(() => new Promise((resolve) => {
    const s = window.glintmoss.stats;
    let last = s.painted;
    let quietSince = performance.now();
    const look = () => {
      if (s.painted !== last) { last = s.painted; quietSince = performance.now(); }
      const now = performance.now();
      if ((now - quietSince >= 1000 && now - s.ready >= 4000) || now - s.ready > 10000) resolve(+(quietSince - s.ready).toFixed(0));
      else setTimeout(look, 50);
    };
    look();
  })) : 0;
  const before = await page.evaluate(() => window.glintmoss ? window.glintmoss.stats.painted : 0);
  await page.waitForTimeout(2000);
  const figures = await page.evaluate(([game, painted0]) => {
    const paint = performance.getEntriesByType('paint');
    const first = paint.find((p) => p.name === 'first-paint') || paint[0];
    const ready = game ? window.glintmoss.stats.ready : window.readyAt;
    return {
      firstPaintMs: first ? +first.startTime.toFixed(0) : null,
      takesTapsMs: +ready.toFixed(0),
      longestTaskAfterReadyMs: Math.max(0, ...window.longTasks.filter(([t]) => t >= ready).map(([, d]) => +d.toFixed(0))),
      idlePaintsIn2s: game ? window.glintmoss.stats.painted - painted0 : 0,
      // The module's own time in the idle frames, per second of the idle menu.
      idleFrameMsPerS: game ? +(window.glintmoss.stats.frameMs.slice(-120).reduce((a, b) => a + b, 0) / 2).toFixed(1) : 0,
      longTasks: window.longTasks.map(([t, d]) => [+(t - ready).toFixed(0), +d.toFixed(0)]),
      firstFrameMs: game ? +window.glintmoss.stats.firstFrame.toFixed(0) : null,
      steps: game ? ['scriptAt', 'lockAt', 'moduleAt', 'fontsAt', 'startedAt', 'ready'].map((k) => +window.glintmoss.stats[k].toFixed(0)) : null,
    };
  }, [isGame, before]);
  figures.transferBytes = sent.bytes;
  figures.menuSettledAfterMs = settledMs;
  if (isGame) {
    // A spin at 4x: the frames the page paints while the wheel turns, over two seconds.
    const run = (lines) => page.evaluate((ls) => ls.map((l) => JSON.parse(window.glintmoss.command(l))), lines);
    await run(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800',
               'random 0.625 0.8333333333333334 0.75 0.5', 'tapcaption NEW GAME', 'wait 4000']);
    const spin = await run(['random 0.45 0.52', 'tap spinBtn']);
    assert.equal(spin[1].ok, true, JSON.stringify(spin[1]));
    figures.spin = await page.evaluate(() => new Promise((resolve) => {
      const painted0 = window.glintmoss.stats.painted;
      const t0 = performance.now();
      setTimeout(() => resolve({
        paintedFps: +((window.glintmoss.stats.painted - painted0) * 1000 / (performance.now() - t0)).toFixed(1),
        longestTaskMs: Math.max(0, ...window.longTasks.filter(([t]) => t >= t0).map(([, d]) => +d.toFixed(0))),
      }), 2000);
    }));
  }
  await context.close();
  return figures;
}

// Each number of the runs' figures (one level down too) as the median of the runs; the rest as
// the first run has it.
function median(runs) {
  const mid = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
  const out = {...runs[0]};
  for (const [key, value] of Object.entries(runs[0])) {
    if (typeof value === 'number') out[key] = mid(runs.map((r) => r[key]));
    else if (value && typeof value === 'object' && !Array.isArray(value)) out[key] = median(runs.map((r) => r[key]));
  }
  return out;
}

test('the first visit on a slow phone, beside a bare page', async () => {
  const env = await start();
  const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glintmoss-bare-'));
  fs.writeFileSync(path.join(bareDir, 'index.html'), BARE);
  const gameSent = {bytes: 0};
  const bareSent = {bytes: 0};
  const gameServer = await serve(SITE, 0, '127.0.0.1', {sent: gameSent, warm: true});
  const bareServer = await serve(bareDir, 0, '127.0.0.1', {sent: bareSent, security: false});
  try {
    // Three visits of each, in turn, and the median of each figure: the machine is shared.
    const games = [];
    const bares = [];
    const load = [os.loadavg()[0]];
    for (let run = 0; run < 3; ++run) {
      games.push(await measure(env.browser, `http://127.0.0.1:${gameServer.address().port}/`, gameSent, true));
      bares.push(await measure(env.browser, `http://127.0.0.1:${bareServer.address().port}/`, bareSent, false));
      load.push(os.loadavg()[0]);
    }
    const game = median(games);
    const bare = median(bares);
    const figures = {network: `${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down, ${NETWORK.latency} ms latency`,
                     cpu: `${CPU_SLOWDOWN}x slower`, runs: games.length,
                     machineLoad: load.map((l) => +l.toFixed(1)), cores: os.cpus().length, game, bare,
                     gameRuns: games.map(({longTasks, ...rest}) => rest)};
    fs.writeFileSync(path.join(OUT, 'load-figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log(`load figures: ${JSON.stringify(figures)}`);
    // The whole first visit, the worker's offline copy included, is one download of each file.
    assert.ok(game.transferBytes < 700 * 1024, `first visit ${game.transferBytes} bytes`);
    assert.ok(game.firstPaintMs !== null && game.firstPaintMs < 1000, `splash painted at ${game.firstPaintMs} ms`);
    // The main menu painted and taking taps within 4 s (about 2.2 s on a quiet machine), and the
    // idle menu painting nothing. The long tasks and the spin's frame rate depend on what else the
    // machine runs: they are printed.
    assert.ok(game.takesTapsMs < 4000, `the menu took taps at ${game.takesTapsMs} ms`);
    assert.equal(game.idlePaintsIn2s, 0, 'frames painted by the idle menu');
  } finally {
    await new Promise((resolve) => gameServer.close(resolve));
    await new Promise((resolve) => bareServer.close(resolve));
    fs.rmSync(bareDir, {recursive: true, force: true});
    await env.stop();
  }
});

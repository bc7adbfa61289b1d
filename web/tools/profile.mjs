// Where a slow phone's time goes: the site loaded in headless Chromium as the load test's slow
// phone (slow_phone.mjs: its throttled network and 4x slower CPU), with V8's sampling profiler on, then the top functions by
// self time in three windows: the start (navigation to the main menu shown), the idle menu, and a
// spin. With --trace FILE it also writes a Chromium trace of the whole run (chrome://tracing);
// with --count it counts the spin's Canvas 2D calls by kind (a drawn picture by its sizes). A
// developer's tool, not a test.
//   node web/tools/profile.mjs [SITE] [--trace FILE] [--top N] [--count]
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';
import {slowPhone} from './slow_phone.mjs';
import {execFileSync} from 'node:child_process';

const args = process.argv.slice(2);
const flag = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const [, value] = args.splice(at, 2);
  return value;
};
const traceFile = flag('--trace', null);
const top = Number(flag('--top', '25'));
const counting = args.includes('--count');
const site = args.filter((a) => !a.startsWith('--'))[0] || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web/site');

function summary(profile, label) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const dt = profile.timeDeltas;
  let total = 0;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    const f = n.callFrame;
    const name = `${f.functionName || '(anon)'} ${path.basename(f.url || '')}:${f.lineNumber}`;
    const us = dt[i + 1] !== undefined ? dt[i + 1] : 0;
    self.set(name, (self.get(name) || 0) + us);
    total += us;
  });
  const rows = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, top);
  console.log(`\n== ${label}: ${(total / 1000).toFixed(0)} ms sampled`);
  for (const [name, us] of rows) console.log(`${(us / 1000).toFixed(1).padStart(8)} ms  ${name}`);
}

const exe = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {encoding: 'utf8'}).trim();
const server = await serve(site, 0, '127.0.0.1', {warm: true});
const url = `http://127.0.0.1:${server.address().port}/`;
const launch = ['--headless', '--disable-gpu', '--no-first-run'];
if (process.getuid && process.getuid() === 0) launch.push('--no-sandbox');
const browser = await chromium.launch({executablePath: exe, args: launch, headless: true});
const {page, cdp} = await slowPhone(browser);
const requests = new Map();
let t0 = 0;
cdp.on('Network.requestWillBeSent', (e) => {
  if (!t0) t0 = e.timestamp;
  requests.set(e.requestId, {url: e.request.url.replace(url, ''), start: e.timestamp});
});
cdp.on('Network.loadingFinished', (e) => {
  const r = requests.get(e.requestId);
  if (r) Object.assign(r, {end: e.timestamp, bytes: e.encodedDataLength});
});
const traceEvents = [];
if (traceFile) {
  cdp.on('Tracing.dataCollected', (e) => traceEvents.push(...e.value));
  await cdp.send('Tracing.start', {transferMode: 'ReportEvents', traceConfig: {includedCategories: [
    'devtools.timeline', 'v8.execute', 'blink', 'loading', 'disabled-by-default-devtools.timeline',
    'disabled-by-default-devtools.timeline.frame', 'disabled-by-default-v8.cpu_profiler', 'toplevel']}});
}
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', {interval: 200});
await cdp.send('Profiler.start');
await page.goto(url);
await page.waitForFunction(() => window.glintmoss && window.glintmoss.stats.firstFrame > 0, null, {timeout: 90000});
await page.waitForTimeout(300);
summary((await cdp.send('Profiler.stop')).profile, 'start, to the menu shown');
const stats = await page.evaluate(() => {
  const s = window.glintmoss.stats;
  return {steps: ['scriptAt', 'lockAt', 'moduleAt', 'fontsAt', 'ready', 'firstFrame'].map((k) => +(s[k] || 0).toFixed(0)),
          longTasks: window.longTasks.map(([t, d]) => [+t.toFixed(0), +d.toFixed(0)])};
});
console.log('steps (script, lock, module, fonts, ready, first frame):', stats.steps.join(' '));
console.log('long tasks [start, ms]:', JSON.stringify(stats.longTasks));
for (const r of requests.values())
  console.log(`  ${((r.start - t0) * 1000).toFixed(0).padStart(6)} .. ${r.end ? ((r.end - t0) * 1000).toFixed(0).padStart(6) : '     ?'} ms ${String(r.bytes || '').padStart(7)} B ${r.url}`);

await cdp.send('Profiler.start');
await page.waitForTimeout(2000);
summary((await cdp.send('Profiler.stop')).profile, 'idle menu, 2 s');
console.log('idle menu: regions painted at the end', JSON.stringify(await page.evaluate(() => window.glintmoss.stats.regions.slice(-6))),
            'frames painted', await page.evaluate(() => window.glintmoss.stats.painted));

const run = (lines) => page.evaluate((ls) => ls.map((l) => JSON.parse(window.glintmoss.command(l))), lines);
await run(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800',
           'random 0.625 0.8333333333333334 0.75 0.5', 'tapcaption NEW GAME', 'wait 4000']);
await page.waitForTimeout(500);
await run(['random 0.45 0.52', 'tap spinBtn']);
if (counting) await page.evaluate(() => {
  window.callCount = {};
  const P = CanvasRenderingContext2D.prototype;
  for (const k of Object.getOwnPropertyNames(P)) {
    const d = Object.getOwnPropertyDescriptor(P, k);
    if (typeof d.value !== 'function') continue;
    const f = d.value;
    P[k] = function (...a) {
      const key = (this.canvas.id === 'stage' ? 'stage.' : 'pic.') + k +
        (k === 'drawImage' ? `(${a[0].width}x${a[0].height}->${Math.round(a[3])}x${Math.round(a[4])})` : '') +
        (k === 'clearRect' || k === 'fillRect' && this.canvas.id === 'stage' ? `(${a.map(Math.round).join(',')})` : '') +
        (k === 'fill' && this.shadowBlur > 0 ? `[blur ${this.shadowBlur.toFixed(0)}]` : '');
      window.callCount[key] = (window.callCount[key] || 0) + 1;
      return f.apply(this, a);
    };
  }
});
await cdp.send('Profiler.start');
const spin = await page.evaluate(() => new Promise((resolve) => {
  const s = window.glintmoss.stats;
  const p0 = s.painted, f0 = s.frames, t = performance.now();
  setTimeout(() => resolve({fps: (s.painted - p0) * 1000 / (performance.now() - t),
                            frames: s.frames - f0, regions: s.regions.slice(-30), frameMs: s.frameMs.slice(-20).map((x) => +x.toFixed(1))}), 2000);
}));
summary((await cdp.send('Profiler.stop')).profile, 'spin, 2 s');
console.log('spin:', JSON.stringify(spin));
if (counting) console.log(Object.entries(await page.evaluate(() => window.callCount)).sort((a, b) => b[1] - a[1]).slice(0, 60).map(([k, v]) => `${String(v).padStart(6)} ${k}`).join('\n'));
if (traceFile) {
  await new Promise((resolve) => { cdp.once('Tracing.tracingComplete', resolve); cdp.send('Tracing.end'); });
  fs.writeFileSync(traceFile, JSON.stringify({traceEvents}));
  console.log(`trace: ${traceFile}`);
}
await browser.close();
await new Promise((resolve) => server.close(resolve));

// The wheel's face turns on a layer of its own over the stage's canvas: what the phone's screen
// shows (the page's screenshot, every layer composed) must still be the wheel, at rest and
// turning, and nothing of it once it has left the stage.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import {start, phone, loaded, command} from './browser.mjs';

// The pixels of a PNG (8-bit RGB or RGBA, as Chromium writes them): {width, height, rgb(x, y)}.
function pixels(png) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const v = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c;
      const pick = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      out[y * stride + i] = (v + [0, a, b, (a + b) >> 1, pick][filter]) & 255;
    }
  }
  return {width, height, rgb: (x, y) => [...out.subarray(y * stride + x * channels, y * stride + x * channels + 3)]};
}

// The share of the wheel's ring (between the hub and the rim) in the wedges' bright colours, as
// the screen shows it: the navy background and the dark tiles are not.
async function wedgeShare(page) {
  const c = await command(page, 'control wheel');
  const [cx, cy] = await page.evaluate(([x, y]) => window.glintmoss.stageToPage(x, y),
                                       [c.stageX + c.width / 2, c.stageY + c.height / 2 + 2]);
  const [ex] = await page.evaluate(([x, y]) => window.glintmoss.stageToPage(x, y),
                                   [c.stageX + c.width, c.stageY + c.height / 2]);
  const r = ex - cx;  // the wheel's radius in CSS pixels
  const shot = pixels(await page.screenshot({scale: 'css'}));
  let bright = 0, all = 0;
  for (let k = 0; k < 96; ++k) {
    const a = 2 * Math.PI * k / 96;
    for (const f of [0.55, 0.7, 0.82]) {
      const [R, G, B] = shot.rgb(Math.round(cx + f * r * Math.cos(a)), Math.round(cy + f * r * Math.sin(a)));
      all += 1;
      if (Math.max(R, G, B) - Math.min(R, G, B) > 90) bright += 1;
    }
  }
  return bright / all;
}

test('the wheel is on screen at rest and as it turns, and gone with it', async () => {
  const env = await start();
  const {page, errors} = await phone(env.browser);
  try {
    await loaded(page, `${env.url}?seed=7`);
    const run = async (lines) => { for (const l of lines) assert.equal((await command(page, l)).ok, true, l); };
    await run(['tapcaption PLAY', 'wait 800', 'tapcaption ARCADE', 'wait 800',
               'random 0.625 0.8333333333333334 0.75 0.5', 'tapcaption NEW GAME', 'wait 4000']);
    // A few of the page's frames, so that what the commands changed is on the screen.
    const frames = () => page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const step = () => (++n < 4 ? requestAnimationFrame(step) : resolve());
      requestAnimationFrame(step);
    }));
    await frames();
    const resting = await wedgeShare(page);
    assert.ok(resting > 0.6, `before the spin ${resting} of the wheel's ring in wedge colours`);

    // Turning: the face is on its own layer.
    await run(['random 0.45 0.52', 'tap spinBtn', 'wait 500']);
    await frames();
    const turning = await wedgeShare(page);
    assert.ok(turning > 0.6, `turning, ${turning} of the wheel's ring in wedge colours`);

    // Landed on an amount, the wheel goes off the stage for the letter picker: nothing of its
    // face is left on the screen.
    let phase = '';
    for (let i = 0; i < 40 && phase !== 'letterChoice'; ++i) {
      await run(['wait 250']);
      phase = (await command(page, 'phase')).phase;
    }
    assert.equal(phase, 'letterChoice');
    await run(['wait 1000']);
    await frames();
    const gone = await page.evaluate(() => [...document.querySelectorAll('canvas.layer')]
      .map((l) => getComputedStyle(l).visibility));
    assert.ok(gone.every((v) => v === 'hidden'), `the layers over the letter picker: ${gone}`);
    assert.deepEqual(errors, []);
  } finally {
    await env.stop();
  }
});

// The page around the game's module: the canvas filling the viewport (the stage takes its shape
// at each main menu, and is letterboxed in it between), the frame loop,
// pointer, touch and keys, the Web Audio mixer, the record in localStorage, deactivation when
// the page is hidden, links in a new tab, the offline worker, and window.glintmoss.command,
// which answers the driver's line protocol.
'use strict';
(() => {
  const STAGE_W = 480;
  const STORE_PREFIX = 'glintmoss/';
  // The canvas's pixels per CSS pixel, at most: a phone's own density up to 3 (beyond, the type
  // shows no crisper for the pixels painted and handed on every frame).
  const MAX_DENSITY = 3;
  const params = new URLSearchParams(location.search);
  const scriptedSeed = params.get('seed');
  // A scripted page plays on the driver's 480 x 800 screen unless `fit` asks for the page's own
  // shape (the phone shots), as a live page always does.
  const fitted = scriptedSeed === null || params.has('fit');
  // A live game on a chosen seed (to replay a deal, and for the browser test).
  const playSeed = params.get('play-seed');
  const canvas = document.getElementById('stage');
  const stageCtx = canvas.getContext('2d', {alpha: false});
  let ctx = stageCtx;  // the stage's, or a picture's while it is made
  const stats = {started: performance.now(), firstFrame: 0, ready: 0, frames: 0, frameMs: [],
                 audio: 'not started', played: 0, heard: [], offline: false, painted: 0,
                 cards: [], saveFailures: 0, regions: [], vibrations: [], awake: false, sideways: false};
  let layout = {w: 1, h: 1, scale: 1, offX: 0, offY: 0};
  let module = null;
  let access = null;  // the screen reader's layer (access.js)
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  // --- Drawing helpers the module's canvas calls --------------------------------------------
  const colors = new Map();
  function color(c) {
    let s = colors.get(c);
    if (s === undefined) {
      s = `rgba(${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255},${(c & 255) / 255})`;
      if (colors.size > 4096) colors.clear();
      colors.set(c, s);
    }
    return s;
  }
  function font(size, bold) {
    return `${bold ? 'bold ' : ''}${size}px GlintmossSans`;
  }
  // A filled shape; with `soft`, its edge fades out over that many stage units: the shape is
  // drawn far off the canvas and only its blurred shadow lands where it belongs.
  function soft(c, amount, shape) {
    if (amount <= 0) {
      shape(0);
      ctx.fillStyle = color(c);
      ctx.fill();
      return;
    }
    const t = ctx.getTransform();
    const scale = Math.hypot(t.a, t.b) || 1;
    const away = 20000 / scale;
    ctx.save();
    shape(away);
    ctx.fillStyle = '#000';
    ctx.shadowColor = color(c);
    ctx.shadowBlur = amount * scale;
    ctx.shadowOffsetX = -t.a * away;
    ctx.shadowOffsetY = -t.b * away;
    ctx.fill();
    ctx.restore();
  }

  // A soft-edged disc as a radial gradient: the disc blurred by a Gaussian of the same spread
  // as the canvas shadow `soft` would give (sigma = amount / 2), without a blur pass, which on a
  // phone's CPU costs a frame for the large glows. The alpha at each distance from the centre is
  // the share of the blur around that point that falls inside the disc.
  const discStops = new Map();
  function besselI0Scaled(x) {  // e^-x I0(x)
    if (x > 15) return (1 + 1 / (8 * x) + 9 / (128 * x * x)) / Math.sqrt(2 * Math.PI * x);
    let term = 1;
    let sum = 1;
    for (let k = 1; k < 60 && term > 1e-12 * sum; ++k) {
      term *= (x / (2 * k)) * (x / (2 * k));
      sum += term;
    }
    return sum * Math.exp(-x);
  }
  function softDiscStops(r, sigma) {
    const key = `${r.toFixed(2)}|${sigma.toFixed(2)}`;
    let stops = discStops.get(key);
    if (stops) return stops;
    const reach = r + 3 * sigma;
    const n = 128;
    const step = r / n;
    stops = [];
    for (let k = 0; k <= 24; ++k) {
      const d = reach * k / 24;
      let inside = 0;
      for (let i = 0; i <= n; ++i) {  // Simpson's rule over the disc's radius
        const rho = i * step;
        const f = (rho / (sigma * sigma)) * Math.exp(-((rho - d) * (rho - d)) / (2 * sigma * sigma)) *
                  besselI0Scaled(rho * d / (sigma * sigma));
        inside += f * (i === 0 || i === n ? 1 : i % 2 ? 4 : 2);
      }
      stops.push([k / 24, Math.max(0, Math.min(1, inside * step / 3))]);
    }
    if (discStops.size > 256) discStops.clear();
    discStops.set(key, stops);
    return stops;
  }
  function softDisc(cx, cy, r, c, amount) {
    const sigma = amount / 2;
    const reach = r + 3 * sigma;
    const gradient = ctx.createRadialGradient(cx, cy, 0, cx, cy, reach);
    const rgb = `${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255}`;
    const alpha = (c & 255) / 255;
    for (const [at, share] of softDiscStops(r, sigma))
      gradient.addColorStop(at, `rgba(${rgb},${(alpha * share).toFixed(4)})`);
    ctx.beginPath();
    ctx.arc(cx, cy, reach, 0, 2 * Math.PI);
    ctx.fillStyle = gradient;
    ctx.fill();
  }

  // A frame's list of primitives played on the context over the region (rx, ry, rw, rh) of the
  // canvas, which is cleared to the letterbox colour first (web/src/canvas2d.cpp writes the
  // list: an opcode, the count of its words, its arguments).
  function roundRect(x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    return (dx) => {
      ctx.beginPath();
      ctx.moveTo(x + dx + r, y);
      ctx.arcTo(x + dx + w, y, x + dx + w, y + h, r);
      ctx.arcTo(x + dx + w, y + h, x + dx, y + h, r);
      ctx.arcTo(x + dx, y + h, x + dx, y, r);
      ctx.arcTo(x + dx, y, x + dx + w, y, r);
      ctx.closePath();
    };
  }
  // The pictures the module keeps: a canvas each, made once.
  const pictures = new Map();
  function makePicture(id, words, w, h, text) {
    const picture = document.createElement('canvas');
    picture.width = Math.max(1, w);
    picture.height = Math.max(1, h);
    const outer = ctx;
    ctx = picture.getContext('2d');
    try {
      play(words, w, h, 0, 0, w, h, text, true);
    } finally {
      ctx = outer;
    }
    pictures.set(id, picture);
  }
  // `origin`: the canvas pixel at the played-on canvas's corner.
  function play(words, w, h, rx, ry, rw, rh, text, clear = false, origin = null) {
    const [ox, oy] = origin || [0, 0];
    ctx.setTransform(1, 0, 0, 1, -ox, -oy);
    ctx.globalAlpha = 1;
    ctx.save();
    ctx.beginPath();
    ctx.rect(rx, ry, rw, rh);
    ctx.clip();
    if (clear) {
      ctx.clearRect(rx, ry, rw, rh);
    } else {
      ctx.fillStyle = '#050916';
      ctx.fillRect(rx, ry, rw, rh);
    }
    let depth = 0;
    let i = 0;
    stats.calls = 0;
    while (i < words.length) {
      const code = words[i];
      const n = words[i + 1];
      const a = i + 2;
      i += n;
      switch (code) {
        case 1: ctx.fillStyle = color(words[a + 4]); ctx.fillRect(words[a], words[a + 1], words[a + 2], words[a + 3]); break;
        case 2: soft(words[a + 5], words[a + 6], roundRect(words[a], words[a + 1], words[a + 2], words[a + 3], words[a + 4])); break;
        case 3: {
          const cx = words[a], cy = words[a + 1], r = Math.max(0, words[a + 2]);
          if (words[a + 4] > 0) softDisc(cx, cy, r, words[a + 3], words[a + 4]);
          else soft(words[a + 3], 0, () => { ctx.beginPath(); ctx.arc(cx, cy, r, 0, 2 * Math.PI); });
          break;
        }
        case 4: {
          const count = words[a + 1];
          ctx.beginPath();
          ctx.moveTo(words[a + 2], words[a + 3]);
          for (let k = 1; k < count; ++k) ctx.lineTo(words[a + 2 + 2 * k], words[a + 3 + 2 * k]);
          ctx.closePath();
          ctx.fillStyle = color(words[a]);
          ctx.fill();
          break;
        }
        case 5:
          ctx.beginPath();
          ctx.moveTo(words[a], words[a + 1]);
          ctx.lineTo(words[a + 2], words[a + 3]);
          ctx.lineWidth = words[a + 4];
          ctx.lineCap = 'butt';
          ctx.strokeStyle = color(words[a + 5]);
          ctx.stroke();
          break;
        case 6: {
          const size = words[a + 3];
          ctx.font = font(size, words[a + 4]);
          const align = words[a + 6];
          ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
          ctx.textBaseline = 'alphabetic';
          ctx.fillStyle = color(words[a + 5]);
          // DejaVu Sans's capitals stand 0.729 of the size above the baseline.
          ctx.fillText(text(words[a + 7]), words[a + 1], words[a + 2] + size * 0.3645);
          break;
        }
        case 7: ctx.beginPath(); ctx.rect(words[a], words[a + 1], words[a + 2], words[a + 3]); ctx.clip(); break;
        case 8: ctx.globalAlpha = words[a]; break;
        case 9: ctx.save(); ++depth; break;
        case 10: if (depth > 0) { ctx.restore(); --depth; } break;
        case 11: ctx.translate(words[a], words[a + 1]); break;
        case 12: ctx.scale(words[a], words[a + 1]); break;
        case 13: ctx.rotate(words[a]); break;
        case 14: ctx.setTransform(words[a], 0, 0, words[a], words[a + 1] - ox, words[a + 2] - oy); break;
        case 16: {
          const picture = pictures.get(words[a]);
          if (picture) ctx.drawImage(picture, words[a + 1], words[a + 2], words[a + 3], words[a + 4]);
          break;
        }
        default: continue;  // outside the region
      }
      stats.calls += 1;
    }
    while (depth-- > 0) ctx.restore();
    ctx.restore();
  }

  // --- The turning layer ---------------------------------------------------------------------
  // A picture drawn turned (the wheel's face while it spins) is shown on a canvas of its own that
  // the browser's compositor turns, between the stage's canvas and a transparent one above it
  // that takes what is drawn after the picture; a spin then repaints neither canvas. Both sit
  // exactly over the stage's canvas and let every touch through to it.
  const layers = {
    over: null, overCtx: null, face: null, faceCtx: null, faceId: '', at: '', origin: [0, 0],
    stage: null,
    make() {
      if (this.over) return;
      this.face = document.createElement('canvas');
      this.face.className = 'layer turning off';
      this.over = document.createElement('canvas');
      this.over.className = 'layer off';
      // Desynchronised: a canvas drawn on seldom is not handed to the compositor again at every
      // frame the turning moves (a slow phone's main thread copied all three each frame).
      this.overCtx = this.over.getContext('2d');
      this.faceCtx = this.face.getContext('2d');
      canvas.after(this.face, this.over);
      window.addEventListener('resize', () => { this.stage = null; });
    },
    // Where the stage's canvas is (read again when it changes size or the window does, not every
    // frame: a read after the turning layer moved would lay the page out again).
    placeOfStage() {
      this.make();
      const s = this.stage;
      if (s && s.w === canvas.width && s.h === canvas.height) return s;
      this.stage = {w: canvas.width, h: canvas.height, left: canvas.offsetLeft, top: canvas.offsetTop,
                    k: canvas.clientWidth / (canvas.width || 1)};
      this.at = '';
      return this.stage;
    },
    size(layer, w, h) {
      if (layer.width >= w && layer.height >= h) return;
      layer.width = Math.max(layer.width, w);
      layer.height = Math.max(layer.height, h);
    },
    // Made while the module downloads, like the stage's buffers: painted once, then cleared.
    warm() {
      this.make();
      const side = Math.max(1, Math.min(canvas.width, canvas.height));
      this.size(this.over, side, side);
      this.size(this.face, Math.ceil(side * 0.72), Math.ceil(side * 0.72));
      for (const layer of [this.over, this.face]) {
        layer.classList.remove('off');
        const c = layer.getContext('2d');
        c.fillStyle = 'rgba(5,9,22,0.01)';
        c.fillRect(0, 0, layer.width, layer.height);
      }
      requestAnimationFrame(() => {
        for (const layer of [this.over, this.face]) {
          layer.getContext('2d').clearRect(0, 0, layer.width, layer.height);
          if (!this.faceId) layer.classList.add('off');
        }
      });
    },
    // The turning pictures (none: hidden): `shown` holds their box of the stage (x, y, w, h)
    // under a transform to canvas pixels (six numbers), the canvas above's box (canvas pixels:
    // x0, y0, x1, y1), then each picture's id and alpha, bottom first.
    turn(shown) {
      const stage = this.placeOfStage();
      const [x, y, w, h] = shown;
      const m = shown.slice(4, 10);
      const over = shown.slice(10, 14);
      const faces = [];
      for (let i = 14; i + 1 < shown.length; i += 2) faces.push([pictures.get(shown[i]), shown[i], shown[i + 1]]);
      if (!faces.length || faces.some(([picture]) => !picture)) {
        this.face.classList.add('off');
        this.over.classList.add('off');
        this.faceId = '';
        return;
      }
      const picture = faces[0][0];
      // One picture keeps its alpha as the layer's; several are drawn together at theirs.
      const lone = faces.length === 1;
      const id = lone ? String(faces[0][1]) : faces.map(([, i, a]) => `${i}@${a}`).join(',');
      if (id !== this.faceId) {
        this.size(this.face, picture.width, picture.height);
        this.faceCtx.clearRect(0, 0, this.face.width, this.face.height);
        for (const [p, , alpha] of faces) {
          this.faceCtx.globalAlpha = lone ? 1 : alpha;
          this.faceCtx.drawImage(p, 0, 0);
        }
        this.faceCtx.globalAlpha = 1;
        this.face.style.width = `${this.face.width}px`;
        this.face.style.height = `${this.face.height}px`;
        this.faceId = id;
      }
      const k = stage.k;
      // The picture's pixels to the stage's, to canvas pixels, to CSS pixels.
      const sx = w / picture.width, sy = h / picture.height;
      const f = [m[0] * sx, m[1] * sx, m[2] * sy, m[3] * sy, m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]];
      this.face.style.transform =
        `translate(${stage.left}px,${stage.top}px) matrix(${f.map((v) => (v * k).toFixed(5)).join(',')})`;
      this.face.style.opacity = String(lone ? faces[0][2] : 1);
      const at = `${over[0]},${over[1]},${over[2]},${over[3]},${stage.left},${stage.top},${k}`;
      if (at !== this.at) {
        this.at = at;
        this.size(this.over, over[2] - over[0], over[3] - over[1]);
        this.origin = [over[0], over[1]];
        this.over.style.left = `${stage.left + over[0] * k}px`;
        this.over.style.top = `${stage.top + over[1] * k}px`;
        this.over.style.width = `${this.over.width * k}px`;
        this.over.style.height = `${this.over.height * k}px`;
      }
      if (this.face.classList.contains('off')) this.face.classList.remove('off');
      if (this.over.classList.contains('off')) this.over.classList.remove('off');
    },
  };
  // The list played on the stage's canvas (layer 0) or on the one above the turning picture.
  function playLayer(words, w, h, rx, ry, rw, rh, text, layer) {
    stats.regions.push([layer, rx, ry, rw, rh]);
    if (stats.regions.length > 120) stats.regions.shift();
    if (layer === 0) {
      play(words, w, h, rx, ry, rw, rh, text);
      return;
    }
    const outer = ctx;
    ctx = layers.overCtx;
    try {
      play(words, w, h, rx, ry, rw, rh, text, true, layers.origin);
    } finally {
      ctx = outer;
    }
  }

  // --- The Web Audio mixer --------------------------------------------------------------------
  // Sounds arrive as samples from the module; they play once the first touch has started the
  // audio (as browsers require). Without audio everything works, silently.
  const audio = {
    context: null, buffers: new Map(), pending: [], voices: new Map(), next: 1,
    start() {
      if (this.context) {
        if (this.context.state === 'suspended') this.context.resume().catch(() => {});
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) { stats.audio = 'none'; return; }
      try {
        this.context = new Context();
        this.gain = this.context.createGain();
        this.gain.gain.value = 0.8;
        this.gain.connect(this.context.destination);
        this.context.resume().catch(() => {});
        stats.audio = 'started';
      } catch (e) {
        stats.audio = 'failed';
        return;
      }
      for (const [name, samples, rate] of this.pending) this.make(name, samples, rate);
      this.pending = [];
    },
    make(name, samples, rate) {
      const buffer = this.context.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(samples, 0);
      this.buffers.set(name, buffer);
    },
    add(name, view, rate) {
      const samples = new Float32Array(view);  // a copy: the module's memory moves
      if (this.context) this.make(name, samples, rate);
      else this.pending.push([name, samples, rate]);
    },
    // The voice's number, or 0 when it cannot be heard now (the module asks again).
    play(name, fromMs) {
      const buffer = this.buffers.get(name);
      if (!buffer) sounds.first(name);
      if (!this.context || !buffer || this.context.state !== 'running') return 0;
      if (fromMs / 1000 >= buffer.duration) return 0;
      const id = this.next++;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.gain);
      source.onended = () => this.voices.delete(id);
      source.start(0, Math.min(buffer.duration, Math.max(0, fromMs / 1000)));
      this.voices.set(id, source);
      stats.played += 1;
      stats.heard.push(name);
      if (stats.heard.length > 100) stats.heard.shift();
      return id;
    },
    stop(id) {
      const source = this.voices.get(id);
      if (!source) return;
      this.voices.delete(id);
      try { source.stop(); } catch (e) { /* already ended */ }
    },
  };

  // --- The sounds, made off the main thread ---------------------------------------------------
  // A worker (sounds.js) makes them one at a time, those the game asks for first; each made one
  // goes to the mixer and its length to the game. Where no worker can start they are made here,
  // one a frame.
  const sounds = {
    queue: [], busy: false, worker: null, here: false,
    start(m, compiled) {
      this.queue = m.ccall('gm_sound_names', 'string', [], []).split('\n').filter((n) => n !== '');
      try {
        if (!compiled || typeof Worker === 'undefined') throw new Error('no worker');
        this.worker = new Worker('sounds.js');
        this.worker.onmessage = (e) => {
          this.busy = false;
          this.made(e.data.name, e.data.samples, e.data.rate);
          this.next();
        };
        this.worker.onerror = () => { this.worker = null; this.busy = false; this.here = true; };
        this.worker.postMessage({module: compiled});
      } catch (e) {
        this.here = true;
      }
      this.next();
    },
    first(name) {
      const at = this.queue.indexOf(name);
      if (at > 0) {
        this.queue.splice(at, 1);
        this.queue.unshift(name);
      }
    },
    next() {
      if (this.busy || this.here || !this.worker || this.queue.length === 0) return;
      this.busy = true;
      this.worker.postMessage({name: this.queue.shift()});
    },
    // One made on the main thread (no worker): at most one a frame.
    frame() {
      if (!this.here || this.queue.length === 0 || !module) return;
      const name = this.queue.shift();
      const countAt = module._malloc(4);
      const at = module.ccall('gm_synthesize', 'number', ['string', 'number'], [name, countAt]);
      const count = module.HEAP32[countAt >> 2];
      module._free(countAt);
      this.made(name, module.HEAPF32.subarray(at >> 2, (at >> 2) + count), module._gm_sound_rate());
    },
    made(name, samples, rate) {
      if (!samples.length) return;
      audio.add(name, samples, rate);
      stats.sounds = (stats.sounds || 0) + 1;
      if (module) module.ccall('gm_sound_made', null, ['string', 'number'], [name, samples.length * 1000 / rate]);
    },
  };

  // --- Phone manners -------------------------------------------------------------------------
  // A short buzz on a bust, a wrong call and a win (the module asks; the sound switch silences
  // it with the sounds), and the screen kept awake during the bonus countdown.
  const phoneManners = {
    lock: null, wanted: false,
    vibrate(ms) {
      stats.vibrations.push(ms);
      if (navigator.vibrate) try { navigator.vibrate(ms); } catch (e) { /* not allowed yet */ }
    },
    awake(on) {
      this.wanted = on;
      stats.awake = on;
      if (on) this.hold();
      else if (this.lock) { this.lock.release().catch(() => {}); this.lock = null; }
    },
    hold() {
      if (!this.wanted || this.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
      navigator.wakeLock.request('screen').then((lock) => {
        if (!this.wanted) { lock.release().catch(() => {}); return; }
        this.lock = lock;
        lock.addEventListener('release', () => { if (this.lock === lock) this.lock = null; });
      }).catch(() => {});
    },
  };
  // A lock the browser let go while the page was hidden is asked for again when it shows.
  document.addEventListener('visibilitychange', () => phoneManners.hold());

  // --- Landscape ------------------------------------------------------------------------------
  // A phone turned on its side: a card asks to turn it back, over a paused game.
  const sideways = window.matchMedia('(orientation: landscape) and (max-height: 540px) and (pointer: coarse)');
  function turned() {
    if (sideways.matches) {
      document.body.classList.add('sideways');
      if (scriptedSeed === null) deactivate(false);  // a scripted game moves only by its commands
    } else {
      document.body.classList.remove('sideways');
    }
    stats.sideways = sideways.matches;
  }
  if (sideways.addEventListener) sideways.addEventListener('change', turned);

  // --- Cards over the game -------------------------------------------------------------------
  // What the player must know and the canvas cannot say: a storage that refuses, a closed game,
  // another tab. The game goes on under a card that has an OK.
  const CARDS = {
    refused: ['PROGRESS NOT SAVED', 'This browser refused to store the game\'s progress. Play goes on, ' +
              'but what you win from now on may be lost when the page closes.'],
    full: ['STORAGE FULL', 'This browser\'s storage for the game is full, so the latest progress ' +
           'could not be saved. Play goes on; free some space for this site to keep it.'],
    unread: ['PROGRESS NOT READ', 'This browser would not let the game read its storage, so it ' +
             'starts afresh. Nothing stored was changed.'],
    closed: ['GLINTMOSS IS CLOSED', 'A page cannot close its own tab: close this tab to leave. ' +
             'Your progress is saved.'],
    tab: ['ALREADY OPEN', 'Glintmoss is already open in another tab of this browser. Play there: ' +
          'this tab plays nothing, so the other\'s progress stays safe.'],
    seed: ['BAD SEED', '?seed= takes a whole number from 0 to 18446744073709551615.'],
  };
  const cardShown = new Set();
  function card(kind, ok = true) {
    const [title, text] = CARDS[kind];
    document.getElementById('card-title').textContent = title;
    document.getElementById('card-text').textContent = text;
    document.getElementById('card-ok').hidden = !ok;
    document.getElementById('card').hidden = false;
    document.getElementById('card').dataset.kind = kind;
    stats.cards.push(kind);
    if (ok) document.getElementById('card-ok').focus();
  }
  document.getElementById('card-ok').addEventListener('click', () => {
    document.getElementById('card').hidden = true;
    canvas.focus();
  });

  // --- The record in localStorage -------------------------------------------------------------
  // Each file of the game's store (the record, and the kept copies of a damaged one) under its
  // own key. A save that fails is told once, on a card, until a save succeeds again.
  const store = {
    failing: false,
    load(FS) {
      try { FS.mkdir('/store'); } catch (e) { /* there already */ }
      if (scriptedSeed !== null) return;
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const key = localStorage.key(i);
          if (key && key.startsWith(STORE_PREFIX))
            FS.writeFile('/store/' + key.slice(STORE_PREFIX.length), localStorage.getItem(key));
        }
      } catch (e) {
        card('unread');
      }
    },
    save(name, text) {
      try {
        localStorage.setItem(STORE_PREFIX + name, text);
        this.failing = false;
      } catch (e) {
        stats.saveFailures += 1;
        if (this.failing) return;
        this.failing = true;
        const full = e && (e.name === 'QuotaExceededError' || e.code === 22 || e.code === 1014);
        card(full ? 'full' : 'refused');
      }
    },
    remove(name) {
      try { localStorage.removeItem(STORE_PREFIX + name); } catch (e) { /* told at the next save */ }
    },
  };

  function openAddress(address) {
    if (!/^(https?:|mailto:)/i.test(address)) return;
    window.open(address, '_blank', 'noopener,noreferrer');
  }

  // --- Layout and input -----------------------------------------------------------------------
  function resize() {
    const dpr = Math.min(MAX_DENSITY, window.devicePixelRatio || 1);
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    // The screen's shape in CSS pixels goes to the game, which takes it at the next main menu;
    // until then the stage keeps the height it has.
    if (module && fitted) module._gm_screen(r.width, r.height);
    const stageH = module ? module._gm_stage_height() : STAGE_W * 5 / 3;
    const scale = Math.min(w / STAGE_W, h / stageH);
    layout = {w, h, scale, offX: Math.round((w - STAGE_W * scale) / 2),
              offY: Math.round((h - stageH * scale) / 2)};
  }
  function toStage(e) {
    const r = canvas.getBoundingClientRect();
    const px = (e.clientX - r.left) * (canvas.width / (r.width || 1));
    const py = (e.clientY - r.top) * (canvas.height / (r.height || 1));
    return [(px - layout.offX) / layout.scale, (py - layout.offY) / layout.scale];
  }
  let activePointer = null;
  function pointer(kind, e) {
    if (!module) return;
    const [x, y] = toStage(e);
    module._gm_pointer(kind, x, y);
  }
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    audio.start();
    if (activePointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    activePointer = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === activePointer) pointer(1, e);
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    pointer(2, e);
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    pointer(3, e);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  // The keys the desktop knows, as the module's Key numbers.
  const KEYS = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, Enter: 5,
                Backspace: 6, Escape: 7};
  window.addEventListener('keydown', (e) => {
    if (!module || e.ctrlKey || e.metaKey || e.altKey) return;
    if (access && access.owns(e)) return;  // the focused layer button's own key
    if (document.body.classList.contains('sideways') || !document.getElementById('card').hidden) return;
    audio.start();
    let key = KEYS[e.key];
    let ch = 0;
    if (e.key === 'Tab') key = e.shiftKey ? 9 : 8;
    else if (/^[a-zA-Z]$/.test(e.key)) { key = 11; ch = e.key.toLowerCase().charCodeAt(0); }
    else if (/^[1-9]$/.test(e.key)) { key = 12; ch = e.key.charCodeAt(0); }
    if (key === undefined) return;
    e.preventDefault();
    if (e.repeat && key !== 6) return;
    module._gm_key(key, ch);
  });

  // Hidden or left: the game pauses and saves.
  // `hidden`: the page may be discarded, so a round that could be quit is kept for CONTINUE.
  function deactivate(hidden = true) {
    if (module) module._gm_deactivate(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') deactivate();
  });
  window.addEventListener('pagehide', () => deactivate());

  // --- The frame loop -------------------------------------------------------------------------
  function frame(now) {
    resize();
    sounds.frame();
    const t0 = performance.now();
    const painted = module._gm_frame(now, layout.w, layout.h, layout.scale, layout.offX, layout.offY);
    if (access) access.frame();
    const spent = performance.now() - t0;
    stats.frames += 1;
    if (painted) stats.painted += 1;
    stats.frameMs.push(spent);
    if (stats.frameMs.length > 600) stats.frameMs.shift();
    if (!stats.firstFrame) {
      stats.firstFrame = performance.now();
      stats.ready = stats.firstFrame;  // the menu painted: from here it takes taps
      splashGone();
      readyResolve();
      keepOffline();
    }
    requestAnimationFrame(frame);
  }

  function command(line) {
    if (!module && window.glintmoss.error) return JSON.stringify({ok: false, error: window.glintmoss.error});
    if (!module) return '{"ok":false,"error":"not started"}';
    return module.ccall('gm_command', 'string', ['string'], [String(line)]);
  }

  // Where a point of the stage is on the page, in CSS pixels (for tests that touch a control).
  function stageToPage(x, y) {
    const r = canvas.getBoundingClientRect();
    const css = r.width / (canvas.width || 1);
    return [r.left + (layout.offX + x * layout.scale) * css, r.top + (layout.offY + y * layout.scale) * css];
  }

  window.glintmoss = {command, ready, stats, stageToPage, scripted: scriptedSeed !== null};

  // --- Loading: the splash's bar, the module streamed, the offline copy after the first frame ---
  const WASM_SIZE = Number('@WASM_SIZE@') || 1;
  let compiledModule = null;
  const splashFill = document.getElementById('bar-fill');
  let shownProgress = -1;
  function progress(fraction) {
    // In whole percents: every chunk of the download restyling the bar costs a slow phone frames.
    const percent = Math.round(100 * Math.max(0.04, Math.min(1, fraction)));
    if (!splashFill || percent === shownProgress) return;
    shownProgress = percent;
    splashFill.style.transform = `scaleX(${percent / 100})`;
  }
  // The module compiled while it downloads; the bytes that pass fill the bar on the way.
  function instantiateWasm(imports, receive) {
    fetch('glintmoss.wasm', {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error(`glintmoss.wasm: ${response.status}`);
      let seen = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const {done, value} = await reader.read();
          if (done) { controller.close(); return; }
          seen += value.byteLength;
          progress(0.1 + 0.85 * seen / WASM_SIZE);
          controller.enqueue(value);
        },
      });
      return WebAssembly.instantiateStreaming(
          new Response(counted, {headers: {'Content-Type': 'application/wasm'}}), imports);
    }).then((result) => {
      compiledModule = result.module;
      receive(result.instance, result.module);
    }).catch((e) => {
      console.error('glintmoss could not load its module', e);
      window.glintmoss.error = String(e);
    });
    return {};
  }
  function splashGone() {
    const splash = document.getElementById('splash');
    if (splash) splash.classList.add('gone');
  }
  // The offline copy: the worker stores the site's files once the game shows, taking them from
  // the browser's cache where this visit already has them, so nothing is fetched twice.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener('message', (e) => {
      if (e.data === 'glintmoss-kept') stats.offline = true;
    });
    navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => registration.active && registration.active.postMessage('glintmoss-keep'))
      .catch(() => {});
  }

  // A seed asked for: a whole number that fits 64 bits, else null.
  function seedOf(text) {
    if (!/^[0-9]{1,20}$/.test(text)) return null;
    const seed = BigInt(text);
    return seed < (1n << 64n) ? seed : null;
  }

  // One game a profile: the tab that holds the lock plays; another of the same origin shows a
  // card and starts nothing, so it cannot write over the first's record. (A page just reloaded
  // may still be letting its lock go: it is waited for, briefly.)
  function profileLock() {
    if (!navigator.locks || scriptedSeed !== null) return Promise.resolve(true);
    const hold = (lock) => lock ? new Promise(() => {}) : undefined;
    return new Promise((resolve) => {
      navigator.locks.request('glintmoss-profile', {ifAvailable: true}, (lock) => {
        if (lock) { resolve(true); return hold(lock); }
        const signal = AbortSignal.timeout ? AbortSignal.timeout(1500) : undefined;
        navigator.locks.request('glintmoss-profile', {signal}, (later) => { resolve(true); return hold(later); })
          .catch(() => resolve(false));
        return undefined;
      }).catch(() => resolve(true));
    });
  }

  // The canvas sized and painted twice while the module downloads: a slow phone makes the
  // canvas's buffers then, under the splash, and not in the first frames of the menu.
  function warmCanvas(frames) {
    resize();
    stageCtx.fillStyle = '#050916';
    stageCtx.fillRect(0, 0, canvas.width, canvas.height);
    if (frames > 1 && !module) requestAnimationFrame(() => warmCanvas(frames - 1));
  }

  async function start() {
    for (const [name, value] of [['seed', scriptedSeed], ['play-seed', playSeed]])
      if (value !== null && seedOf(value) === null) {
        window.glintmoss.error = `bad ${name}: ${JSON.stringify(value)} (a whole number from 0 to 18446744073709551615)`;
        window.glintmoss.badSeed = true;
        splashGone();
        card('seed', false);
        return;
      }
    stats.scriptAt = performance.now();
    if (!await profileLock()) {
      window.glintmoss.error = 'already open in another tab';
      splashGone();
      card('tab', false);
      return;
    }
    stats.lockAt = performance.now();
    const fonts = Promise.all([document.fonts.load('16px GlintmossSans'),
                               document.fonts.load('bold 16px GlintmossSans')]).catch(() => {});
    progress(0.1);
    warmCanvas(2);
    layers.warm();
    const m = await GlintmossModule({
      gmCtx: stageCtx, gmColor: color, gmFont: font, gmSoft: soft, gmPlay: playLayer,
      gmTurning: (shown) => layers.turn(shown),
      gmPicture: makePicture, gmPicturesForget: () => pictures.clear(), gmAudio: audio, gmStore: store,
      gmOpen: openAddress, instantiateWasm, gmQuit: () => card('closed'), gmPhone: phoneManners,
      print: (t) => console.log(t), printErr: (t) => console.warn(t),
    });
    stats.moduleAt = performance.now();
    await fonts;
    stats.fontsAt = performance.now();
    progress(1);
    store.load(m.FS);
    // The seed: the one asked for (the scripted page), else a fresh one.
    let high = 0;
    let low = 1;
    const chosen = scriptedSeed !== null ? scriptedSeed : playSeed;
    if (chosen !== null) {
      const seed = seedOf(chosen);
      high = Number(seed >> 32n);
      low = Number(seed & 0xFFFFFFFFn);
    } else {
      const words = new Uint32Array(2);
      crypto.getRandomValues(words);
      [high, low] = words;
    }
    if (fitted) {
      const r = canvas.getBoundingClientRect();
      // The stage's first shape (the window's, should the canvas not be laid out yet).
      m._gm_screen(r.width || window.innerWidth, r.height || window.innerHeight);
    }
    m._gm_start(high, low, scriptedSeed !== null ? 1 : 0);
    followReducedMotion(m);
    module = m;
    // The layer's buttons tap their control's middle as a finger would.
    if (window.GlintmossAccess) {
      access = window.GlintmossAccess.attach({module: m, canvas, layout: () => layout, tap(x, y) {
        audio.start();
        m._gm_pointer(0, x, y);
        m._gm_pointer(2, x, y);
      }, swipe(x, y, dx, dy) {
        m._gm_pointer(0, x, y);
        m._gm_pointer(1, x + dx * 80, y + dy * 80);
        m._gm_pointer(2, x + dx * 80, y + dy * 80);
      }});
    }
    if (scriptedSeed === null) sounds.start(m, compiledModule);
    turned();
    stats.startedAt = performance.now();
    requestAnimationFrame(frame);
  }

  // The decorative motion follows the system's reduced-motion setting, now and when it changes.
  function followReducedMotion(m) {
    const query = window.matchMedia('(prefers-reduced-motion: reduce)');
    const apply = () => m._gm_reduced_motion(query.matches ? 1 : 0);
    apply();
    query.addEventListener('change', apply);
  }

  start().catch((e) => {
    console.error('glintmoss could not start', e);
    window.glintmoss.error = String(e);
  });
})();

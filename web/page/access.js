// The game as a screen reader meets it: over the canvas (which it hides from assistive
// technology), a layer of real elements mirrors what the game describes of the showing screen
// (gm_access): its texts, the board as a group of rows with a button that reads the whole
// phrase, and a <button> for every control a finger could tap now, in reading order and laid
// over that control, so exploring by touch finds it. A button activated by Enter, Space, a click
// or a screen reader taps the middle of its control through the page's ordinary pointer path.
// Two live regions tell what happens (gm_announcements): a polite one, and an assertive one for
// the bonus clock's last seconds. Nothing is done on a frame whose description is unchanged.
'use strict';
window.GlintmossAccess = (() => {
  // {module, canvas, layout() -> {scale, offX, offY} in canvas pixels, tap(x, y) and
  //  swipe(x, y, dx, dy) in stage units}
  function attach(options) {
    const {module, canvas} = options;
    const layer = document.getElementById('access');
    const ring = document.getElementById('access-focus');
    const polite = document.getElementById('say-polite');
    const assertive = document.getElementById('say-assertive');
    let generation = -1;
    let description = null;
    let placedFor = '';
    const elements = new Map();  // key -> element, kept across generations (and so the focus)
    const stats = {updates: 0, announced: []};

    // Stage units to CSS pixels on the page, with the page's current scale and offset.
    function mapping() {
      const r = canvas.getBoundingClientRect();
      const css = r.width / (canvas.width || 1);
      const l = options.layout();
      return {left: r.left + l.offX * css, top: r.top + l.offY * css, unit: l.scale * css};
    }
    function place(el, box, m) {
      el.style.left = `${(m.left + box.x * m.unit).toFixed(1)}px`;
      el.style.top = `${(m.top + box.y * m.unit).toFixed(1)}px`;
      el.style.width = `${Math.max(1, box.width * m.unit).toFixed(1)}px`;
      el.style.height = `${Math.max(1, box.height * m.unit).toFixed(1)}px`;
    }

    function say(text, urgent = false) {
      if (!text) return;
      const region = urgent ? assertive : polite;
      // The same words again are still news: a trailing blank makes them a change.
      region.textContent = region.textContent === text ? `${text}\u00a0` : text;
      stats.announced.push(text);
      if (stats.announced.length > 200) stats.announced.shift();
    }

    // A button taps the middle of its control; a swipe's button drags from the middle of the
    // words that ask for it, that way.
    function activate(stale) {
      // Where the control stands now: the description made afresh (it may have moved since
      // the layer last looked).
      const fresh = JSON.parse(module.ccall('gm_access', 'string', ['number'], [-2]) || 'null');
      const item = fresh ? fresh.items.find((i) => i.role === stale.role &&
                                             (i.role === 'button' ? i.path === stale.path : i.name === stale.name)) : stale;
      if (!item) return;
      const b = item.box;
      const x = b.x + b.width / 2;
      const y = b.y + b.height / 2;
      if (item.role === 'swipe') options.swipe(x, y, item.dx, item.dy);
      else options.tap(x, y);
    }

    function button(key, item) {
      let el = elements.get(key);
      if (!el) {
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'access-button';
        el.addEventListener('click', () => { if (el.gmItem) activate(el.gmItem); });
        el.addEventListener('focus', () => showRing(el));
        el.addEventListener('blur', () => { ring.hidden = true; });
      }
      el.gmItem = item;
      if (el.textContent !== item.name) el.textContent = item.name;
      el.setAttribute('aria-disabled', item.disabled ? 'true' : 'false');
      return el;
    }

    function text(key, item) {
      let el = elements.get(key);
      if (!el) {
        el = document.createElement('p');
        el.className = 'access-text';
      }
      if (el.textContent !== item.name) el.textContent = item.name;
      return el;
    }

    function board(key, d) {
      let el = elements.get(key);
      if (!el) {
        el = document.createElement('div');
        el.className = 'access-board';
        el.setAttribute('role', 'group');
        el.setAttribute('aria-label', 'Board');
        const read = document.createElement('button');
        read.type = 'button';
        read.className = 'access-button access-read';
        read.textContent = 'Read the phrase';
        read.addEventListener('click', () => say(description ? description.phrase : ''));
        read.addEventListener('focus', () => showRing(read));
        read.addEventListener('blur', () => { ring.hidden = true; });
        el.appendChild(read);
      }
      const rows = Array.from(el.querySelectorAll('p'));
      d.rows.forEach((row, i) => {
        let p = rows[i];
        if (!p) {
          p = document.createElement('p');
          p.className = 'access-row';
          el.insertBefore(p, el.lastChild);
        }
        if (p.textContent !== row) p.textContent = row;
      });
      for (let i = d.rows.length; i < rows.length; ++i) rows[i].remove();
      return el;
    }

    function showRing(el) {
      const r = el.getBoundingClientRect();
      ring.style.left = `${r.left}px`;
      ring.style.top = `${r.top}px`;
      ring.style.width = `${r.width}px`;
      ring.style.height = `${r.height}px`;
      ring.hidden = false;
    }

    // The layer made to match the description: elements kept by key, so the one with the
    // focus stays focused while the screen changes around it.
    function build(d) {
      const wanted = [];
      const seen = new Map();
      for (const item of d.items) {
        const pressable = item.role === 'button' || item.role === 'swipe';
        let key = item.role === 'button' ? `b:${item.path}` : item.role === 'board' ? 'board' : `${item.role[0]}:${item.name}`;
        const n = (seen.get(key) || 0) + 1;
        seen.set(key, n);
        if (n > 1) key += `#${n}`;
        const el = pressable ? button(key, item) : item.role === 'board' ? board(key, d) : text(key, item);
        el.gmBox = item.box;
        wanted.push([key, el]);
      }
      const keep = new Set(wanted.map(([key]) => key));
      const focused = document.activeElement;
      for (const [key, el] of elements)
        if (!keep.has(key)) {
          // The focused button stays, dimmed, while its control takes no taps for a moment (a
          // card over it, a slide): the player's place is kept, not thrown back to the page's
          // start, and the button is live again where the control comes back.
          if (el === focused && el.gmItem) {
            el.setAttribute('aria-disabled', 'true');
            wanted.push([key, el]);
            continue;
          }
          el.remove();
          elements.delete(key);
        }
      let at = layer.firstChild;
      for (const [key, el] of wanted) {
        elements.set(key, el);
        if (el === at) { at = at.nextSibling; continue; }
        layer.insertBefore(el, at);
      }
      if (focused && focused !== document.activeElement && layer.contains(focused)) focused.focus({preventScroll: true});
      placedFor = '';
    }

    function placeAll() {
      const m = mapping();
      const key = `${m.left},${m.top},${m.unit}`;
      if (key === placedFor) return;
      placedFor = key;
      for (const el of elements.values()) {
        if (!el.gmBox) continue;
        place(el, el.gmBox, m);
        // The board: each row over its own row of tiles (the board is three rows high), the
        // phrase's button beneath them, found where a row holds none of the phrase.
        const rows = el.querySelectorAll ? el.querySelectorAll('.access-row') : [];
        const inside = {left: 0, top: 0, unit: m.unit};
        const third = el.gmBox.height / 3;
        rows.forEach((p) => {
          const n = Number((/^Row (\d+)/.exec(p.textContent) || [0, 1])[1]);
          place(p, {x: 0, y: (n - 1) * third, width: el.gmBox.width, height: third}, inside);
        });
        const read = el.querySelector ? el.querySelector('.access-read') : null;
        if (read) place(read, {x: 0, y: 0, width: el.gmBox.width, height: el.gmBox.height}, inside);
      }
      const f = document.activeElement;
      if (f && layer.contains(f)) showRing(f);
    }

    function announcements() {
      if (!module._gm_announcements) return;
      const text = module.ccall('gm_announcements', 'string', [], []);
      if (!text || text === '[]') return;
      let list = [];
      try { list = JSON.parse(text); } catch (e) { return; }
      // One at a time: the newest of each kind wins.
      const last = (urgent) => list.filter((a) => !!a.assertive === urgent).pop();
      const calm = last(false);
      const urgent = last(true);
      if (calm) say(calm.text, false);
      if (urgent) say(urgent.text, true);
    }

    // Once a frame: a call into the module that answers "" while nothing changed.
    function frame() {
      const text = module.ccall('gm_access', 'string', ['number'], [generation]);
      if (text) {
        description = JSON.parse(text);
        generation = description.generation;
        build(description);
        stats.updates += 1;
      }
      placeAll();
      announcements();
    }

    // A key the focused layer button handles itself (Enter and Space click it; Tab moves among
    // the layer's elements) is not the game's too.
    function owns(e) {
      const t = e.target;
      if (!t || !layer.contains(t)) return false;
      return e.key === 'Enter' || e.key === ' ' || e.key === 'Tab';
    }

    canvas.setAttribute('aria-hidden', 'true');
    return {frame, owns, say, stats, description: () => description};
  }

  return {attach};
})();

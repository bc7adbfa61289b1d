// The sound maker: a worker with its own instance of the game's module (compiled once, by the
// page, and handed over), which synthesises one sound a message and sends its samples back, so
// that the page's frames never wait for the music being made.
'use strict';
let made = null;
self.onmessage = (event) => {
  const message = event.data;
  if (message.module) {
    importScripts('glintmoss.js');
    made = GlintmossModule({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(message.module, imports).then((instance) => receive(instance, message.module));
        return {};
      },
      print: () => {}, printErr: () => {},
    });
    return;
  }
  made.then((m) => {
    const countAt = m._malloc(4);
    const at = m.ccall('gm_synthesize', 'number', ['string', 'number'], [message.name, countAt]);
    const count = m.HEAP32[countAt >> 2];
    m._free(countAt);
    const samples = new Float32Array(m.HEAPF32.buffer.slice(at, at + count * 4));
    self.postMessage({name: message.name, samples, rate: m._gm_sound_rate()}, [samples.buffer]);
  });
};

// The offline copy: the page's own files, served from the cache first. Nothing is fetched when the
// worker installs; once the game has shown, the page asks it to keep the files, which this visit
// has already downloaded and the browser's own cache still holds, so nothing comes twice. Requests
// to any other origin are left alone (the page makes none).
'use strict';
const CACHE = 'glintmoss-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('glintmoss-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

async function keep() {
  const cache = await caches.open(CACHE);
  for (const file of FILES) {
    const request = new Request(file, {cache: 'force-cache', credentials: 'same-origin'});
    if (await cache.match(request, {ignoreSearch: true})) continue;
    const response = await fetch(request);
    if (response.ok) await cache.put(file, response);
  }
}

self.addEventListener('message', (event) => {
  if (event.data !== 'glintmoss-keep') return;
  const source = event.source;
  event.waitUntil(keep().then(() => source && source.postMessage('glintmoss-kept'), () => {}));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});

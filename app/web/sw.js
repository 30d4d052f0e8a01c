// The offline worker: keeps this version's files in a cache of its own and serves the page
// from it, so a second visit starts with no network. A new version (a new sw.js, stamped by
// tools/web/stamp.py) fills its own cache, takes over and deletes the old one.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'tankgame-' + VERSION;
const FILES = @FILES@;
// The data packages a page uses depend on its language: the page stores those it fetched.
const SHELL = FILES.filter((f) => !f.endsWith('.data'));

function fileOf(url) {
  const u = new URL(url);
  const scope = new URL(self.registration.scope);
  if (u.origin !== scope.origin || !u.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = u.pathname.slice(scope.pathname.length) || 'index.html';
  return FILES.includes(name) ? name : null;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(SHELL.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tankgame-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const name = event.request.method === 'GET' ? fileOf(event.request.url) : null;
  if (name === null) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(name);
    if (kept) {
      return kept;
    }
    const response = await fetch(event.request);
    if (response.ok) {
      await cache.put(name, response.clone());
    }
    return response;
  }));
});

// The service worker: keeps the game's files so that it starts offline after the first visit, and
// brings a new build in whole. The build fills in the version (a hash of the files) and the files with
// the SHA-256 of each.
//
// A new build is fetched into a cache of its own, each file checked against its hash; only when every
// file has arrived and checked out is the new worker installed. It then waits: a page that runs keeps
// the build it started with, and the next start of the page takes the new one (the page asks for it
// before it loads any game file), so two builds' files never meet.
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'cubiclove-' + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

// One file, revalidated with the server (a copy the page already has costs no second download) and
// checked; a few tries for a cut download.
async function fetchChecked(file, tries) {
  for (let attempt = 1; ; attempt++) {
    try {
      const response = await fetch(new Request(file.url, { cache: attempt === 1 ? 'no-cache' : 'reload' }));
      if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
      const body = await response.clone().arrayBuffer();
      if (file.sha256 && hex(await crypto.subtle.digest('SHA-256', body)) !== file.sha256)
        throw new Error(file.url + ': the file does not match this build');
      return response;
    } catch (e) {
      if (attempt >= tries) throw e;
      await new Promise(function (r) { setTimeout(r, 500 * attempt); });
    }
  }
}

self.addEventListener('install', function (event) {
  event.waitUntil((async function () {
    const responses = await Promise.all(FILES.map(function (f) { return fetchChecked(f, 3); }));
    // Nothing of a half-arrived build is kept: the cache is filled only once every file checked out.
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(function (f, i) { return cache.put(f.url, responses[i]); }));
  })());
});

// The page asks for the waiting build at its start, before it loads a game file.
self.addEventListener('message', function (event) {
  if (event.data === 'take-new-version') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith('cubiclove-') && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from this build's cache first; anything else, or a miss, from the network.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});

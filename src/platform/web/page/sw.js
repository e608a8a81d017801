// Offline play: every file of the game is kept at the first visit, and served from there
// afterwards; the network is asked only for what the cache lacks, which is then kept too.
// A new build has a new version (its files' digest), whose cache replaces the old one.
'use strict';
var VERSION = '@SALON_WEB_VERSION@';
var CACHE = 'salon-' + VERSION;
var FILES = ['./', 'index.html', 'salon.js', 'salon.wasm', 'salon.data', 'manifest.webmanifest', 'icon.svg',
             'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('salon-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The query (frame=, lang=) does not change the file.
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      // What only some players fetch (the fallback font's package) is kept once fetched.
      return fetch(event.request).then(function (response) {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          cache.put(event.request, response.clone());
        }
        return response;
      });
    });
  }));
});

// Offline play: the page's files are kept at the install; the module and the content's
// packages are kept as the page fetches them (loader.js keeps what it fetched before this
// worker controlled it), so a visit downloads each file once. Afterwards everything is served
// from the copy, and the network is asked only for what it lacks, which is then kept too.
// A new build has a new version (its files' digest), whose copy replaces the old one.
'use strict';
var VERSION = '@SALON_WEB_VERSION@';
var CACHE = 'salon-' + VERSION;
// The page's own files: small, and those the page has loaded are only checked again (304).
var FILES = @SALON_WEB_PAGE_FILES@;
var INDEX = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // index.html by the address the open page has (its query and all), which the browser holds.
    return self.clients.matchAll({ includeUncontrolled: true, type: 'window' }).then(function (windows) {
      var open = windows.map(function (w) { return w.url; }).filter(function (url) {
        var where = new URL(url);
        return where.origin === self.location.origin && (where.href.split(/[?#]/)[0] === INDEX ||
                                                          where.pathname === new URL(self.registration.scope).pathname);
      })[0];
      return Promise.all([cache.addAll(FILES), fetch(open || INDEX).then(function (response) {
        if (!response.ok) throw new Error('index.html: HTTP ' + response.status);
        return cache.put(INDEX, response);
      })]);
    });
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
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (its folder, index.html, any query) is the one kept index.html.
  var key = request.mode === 'navigate' ? INDEX : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The query (frame=, lang=) does not change the file.
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok) cache.put(key, response.clone());
        return response;
      });
    });
  }));
});

// The service worker: everything the game needs, cached at install, so the installed game plays
// offline. The build writes in the list of files and a version made of their contents, so a new
// build installs a new cache and the old one goes when it takes over.
'use strict';

var CACHE = 'paradrop-@VERSION@';
var FILES = [@FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
                    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('paradrop-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// From the cache first; the page itself whatever its query (the query is the game's command
// line). What is not cached goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var lookup = request.mode === 'navigate' ? caches.match('index.html', { cacheName: CACHE })
                                           : caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then(function (hit) { return hit || fetch(request); }));
});

// Keeps the game's files in the browser so that the page starts offline after the first visit.
// The build writes its own version into this file (@BUILD@), so a new build is a new worker:
// it fetches the new files in the background and takes over from the old one; the page uses
// them the next time it opens.
"use strict";
const version = "@BUILD@";
const cacheName = `haulroad-${version}`;
const files = [
  "./", "index.html", "page.js", "game.js", "game.wasm", "game.data", "build.json",
  "manifest.webmanifest", "icon.svg"
];

self.addEventListener("install", (event) => {
  event.waitUntil(
      caches.open(cacheName)
          .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: "no-cache" }))))
          .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (names) => Promise.all(
                              names.filter((n) => n.startsWith("haulroad-") && n !== cacheName)
                                  .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page's address may carry a query: ?script=...);
// anything else, and whatever is not cached, from the network.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
                        .then((hit) => hit || fetch(event.request)));
});

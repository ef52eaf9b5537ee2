// Keeps the page and its data so the game starts offline after the first visit; a new build
// (new file contents) is fetched the next time the network answers.
const CACHE = "lumo";
const FILES = ["./", "index.html", "page.js", "lumo-data.js", "lumo.js", "lumo.wasm", "lumo.data",
               "manifest.webmanifest"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    fetch(event.request)
      .then((reply) => {
        if (reply.ok && new URL(event.request.url).origin === location.origin) {
          const copy = reply.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return reply;
      })
      .catch(() => caches.match(event.request)));
});

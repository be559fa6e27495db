// The page offline: on the first visit every file of the build is kept in a
// cache of this build's own, and from then on every file is answered from
// there, network or none. A new build is a new worker (its version differs),
// which fills a cache of its own and drops the old one.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "tumbledale-" + VERSION;
// The levels' pack comes after the first screens: the page fetches it through
// this worker, which keeps it then, rather than fetching it a second time.
const FETCHED_BY_THE_PAGE = ["levels.data"];

self.addEventListener("install", (event) => {
    // Asked after once (no-cache): files the browser has already are answered
    // "not modified" and taken from its own cache.
    const first = FILES.filter((file) => !FETCHED_BY_THE_PAGE.includes(file));
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(first.map((file) => new Request(file, { cache: "no-cache" }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("tumbledale-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The file of the build a request asks for: the page itself for its folder,
// whatever the address's settings.
function fileOf(request) {
    const address = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (address.origin !== scope.origin || !address.pathname.startsWith(scope.pathname)) {
        return null;
    }
    const file = address.pathname.slice(scope.pathname.length) || "index.html";
    return FILES.includes(file) ? file : null;
}

self.addEventListener("fetch", (event) => {
    const file = event.request.method === "GET" ? fileOf(event.request) : null;
    if (!file) {
        return;
    }
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(file).then((kept) => kept ||
        fetch(event.request).then((response) => {
            // A download cut short is not kept: the next visit fetches it again.
            if (response.ok) {
                cache.put(file, response.clone()).catch(() => {});
            }
            return response;
        }))));
});

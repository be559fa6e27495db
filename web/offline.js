// The page played offline: a service worker keeps every file of the build
// (service-worker.js). It is registered once the game runs, so that its
// downloads never hold the title back, and most of what it keeps is then
// answered from the browser's own cache. A browser gives pages of a plain
// http address other than this machine's (a phone on the local network) no
// service worker: there the game plays, but not offline.
"use strict";

// Resolves once the worker answers the page's requests, or once it is clear
// that none will: the levels' files are fetched after, through it.
function keepForOffline() {
    if (!("serviceWorker" in navigator)) {
        return Promise.resolve(false);
    }
    const workers = navigator.serviceWorker;
    return workers.register("service-worker.js").then(() => workers.controller || new Promise((resolve) => {
        workers.addEventListener("controllerchange", () => resolve(true), { once: true });
        setTimeout(() => resolve(false), 10000);
    })).catch((problem) => {
        console.warn("page: no offline play: " + problem);
        return false;
    });
}

'use strict';
// Keeps the game playable with the network gone, and brings a new build on the first visit
// after it is served. The build writes in the list of files and names the store after a hash
// of their contents, so this file changes with any of them and the browser installs it anew.
const store = 'devarariduri-@STORE@';
const files = [/*@FILES@*/];
// The files whose names stay from build to build, the page first: asked of the network, so that
// a new build shows on the first visit after it is served, and answered from the store only
// offline. Every other file's name holds a hash of its content, so a stored copy is never stale.
const fresh = [/*@FRESH@*/];

const scope = self.registration.scope;
const freshUrls = new Set(fresh.map(file => new URL(file, scope).href));

self.addEventListener('install', event => {
    // The files that keep their names are asked past the browser's own cache, which may hold the
    // build before this one; the others' names say which build they belong to.
    const requests = files.map(file => new Request(file, freshUrls.has(new URL(file, scope).href)
                                                             ? {cache: 'no-cache'} : {}));
    event.waitUntil(caches.open(store).then(cache => cache.addAll(requests))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
                        .then(keys => Promise.all(keys.filter(k => k.startsWith('devarariduri-') && k !== store)
                                                      .map(k => caches.delete(k))))
                        .then(() => self.clients.claim()));
});

// The network's answer, or offline the stored one; a page of the game offline is the game.
async function networkFirst(request) {
    try {
        return await fetch(request);
    } catch (offline) {
        const cache = await caches.open(store);
        const stored = await cache.match(request, {ignoreSearch: true}) ||
                       (request.mode === 'navigate' && await cache.match(scope));
        if (stored)
            return stored;
        throw offline;
    }
}

async function storeFirst(request) {
    return await caches.match(request, {ignoreSearch: true}) || fetch(request);
}

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(scope))
        return;
    const url = request.url.split(/[?#]/)[0];
    event.respondWith(request.mode === 'navigate' || freshUrls.has(url) ? networkFirst(request)
                                                                        : storeFirst(request));
});

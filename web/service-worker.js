'use strict';
// Keeps the game playable with the network gone, and keeps each new build for it as soon as a
// page of the game finds it served. The build writes in the list of files and names the store
// after a hash of their contents, so this file changes with any of them and the browser installs
// it anew.
const store = 'devarariduri-@STORE@';
const files = [/*@FILES@*/];
// The files whose names stay from build to build, the page first: asked of the network, so that
// a new build shows on the first visit after it is served, and answered from the store only
// offline. Every other file's name holds a hash of its content, so a stored copy is never stale.
const fresh = [/*@FRESH@*/];

const scope = self.registration.scope;
const freshUrls = new Set(fresh.map(file => new URL(file, scope).href));

// The new build's store, filled as fast as it can be: a file whose name holds its content's hash
// and which an older store holds is the same file, copied from there; only the rest is fetched.
// The files that keep their names are asked past the browser's own cache, which may hold the
// build before this one.
async function fill() {
    const cache = await caches.open(store);
    const older = await Promise.all((await caches.keys())
                                        .filter(k => k.startsWith('devarariduri-') && k !== store)
                                        .map(k => caches.open(k)));
    await Promise.all(files.map(async file => {
        const url = new URL(file, scope).href;
        const fresh = freshUrls.has(url);
        for (const kept of fresh ? [] : older) {
            const answer = await kept.match(url);
            if (answer)
                return cache.put(url, answer);
        }
        const answer = await fetch(new Request(url, fresh ? {cache: 'no-cache'} : {}));
        if (!answer.ok)
            throw new Error(`${file}: ${answer.status}`);
        return cache.put(url, answer);
    }));
}

// Takes over as soon as its store is full: an open game keeps running the files it has loaded,
// and its next start, online or not, is the new build.
self.addEventListener('install', event => {
    event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
                        .then(keys => Promise.all(keys.filter(k => k.startsWith('devarariduri-') && k !== store)
                                                      .map(k => caches.delete(k))))
                        .then(() => self.clients.claim()));
});

// Every file the page fetches is kept as it passes, when it is one of the files that keep their
// names or its name holds its content's hash (of whichever build): so the build a page has just
// loaded plays offline at once, before its own worker has taken over, which a browser may put off
// for seconds. That worker's store is then filled from here, and this store goes.
const contentNamed = /\.[0-9a-f]{10}\.[0-9a-z]+$/;

function keep(event, url, answer) {
    if (answer.status === 200 && (freshUrls.has(url) || contentNamed.test(url))) {
        const copy = answer.clone();
        event.waitUntil(caches.open(store).then(cache => cache.put(url, copy)));
    }
    return answer;
}

// The network's answer, or offline the stored one; a page of the game offline is the game.
async function networkFirst(event, url) {
    const request = event.request;
    try {
        return keep(event, url, await fetch(request));
    } catch (offline) {
        const cache = await caches.open(store);
        const stored = await cache.match(request, {ignoreSearch: true}) ||
                       (request.mode === 'navigate' && await cache.match(scope));
        if (stored)
            return stored;
        throw offline;
    }
}

async function storeFirst(event, url) {
    return await caches.match(event.request, {ignoreSearch: true}) ||
           keep(event, url, await fetch(event.request));
}

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(scope))
        return;
    const url = request.url.split(/[?#]/)[0];
    event.respondWith(request.mode === 'navigate' || freshUrls.has(url) ? networkFirst(event, url)
                                                                        : storeFirst(event, url));
});

'use strict';
// Keeps the game playable with the network gone, and each new build for it as soon as a page of
// the game finds it served whole. The build writes in what it is: its files, the hashes of those
// whose names stay (every other name holds a hash of its content), and a store named after them
// all, so this file changes with any of them and the browser installs it anew. Nothing is kept
// or served from a store before its bytes have been checked against its hash: a file spoilt in
// a store is fetched again, and a build is played from a store only once the store holds all of
// it, so that a deployment half made leaves a returning player the build they had.
const build = /*@BUILD@*/;
const prefix = 'devarariduri-';
const scope = self.registration.scope;
// Where each full store keeps the description of its build, with the time it was filled.
const filled = scope + '.filled';
const contentNamed = /\.([0-9a-f]{10})\.[0-9a-z]+$/;
const href = file => new URL(file, scope).href;

// The hash a file's bytes must have: the one in its name, or the one its build lists.
function wanted(url, of) {
    const named = contentNamed.exec(url);
    return named ? named[1] : of.fresh[url.slice(scope.length) || './'];
}

async function hash(answer) {
    const digest = await crypto.subtle.digest('SHA-256', await answer.clone().arrayBuffer());
    return [...new Uint8Array(digest, 0, 5)].map(b => b.toString(16).padStart(2, '0')).join('');
}

// The answer, if it is the file the build names; else nothing.
async function sound(answer, url, of) {
    return answer && answer.status === 200 && await hash(answer) === wanted(url, of) ? answer
                                                                                      : null;
}

// The file from the network; asked again past the browser's cache where that gave an error or
// other bytes. An answer that is still not the file is not kept, but the page is given it.
async function download(url, of) {
    let answer;
    for (const cache of [contentNamed.test(url) ? 'default' : 'no-cache', 'reload']) {
        answer = await fetch(url, {cache});
        if (await sound(answer, url, of))
            return {answer, sound: true};
    }
    return {answer, sound: false};
}

// The full stores, the one filled last first.
async function stores() {
    const found = [];
    for (const key of await caches.keys()) {
        const cache = key.startsWith(prefix) && await caches.open(key);
        const about = cache && await cache.match(filled);
        if (about)
            found.push({key, cache, of: await about.json()});
    }
    return found.sort((a, b) => b.of.at - a.of.at);
}

// Fills a build's store: a content-named file another store holds is the same file, copied from
// there; only the rest is fetched. It counts as full only once every file is in, checked.
async function fill(of) {
    const cache = await caches.open(of.store);
    if (await cache.match(filled))
        return;
    const others = await stores();
    await Promise.all(of.files.map(async file => {
        const url = href(file);
        if (await sound(await cache.match(url), url, of))
            return;
        for (const other of contentNamed.test(url) ? others : []) {
            const kept = await sound(await other.cache.match(url), url, of);
            if (kept)
                return cache.put(url, kept);
        }
        const got = await download(url, of);
        if (!got.sound)
            throw new Error(`${file}: not the file the build names (${got.answer.status})`);
        return cache.put(url, got.answer);
    }));
    await cache.put(filled, new Response(JSON.stringify({...of, at: Date.now()})));
}

// Takes over as soon as its store is full: an open game keeps running the files it has loaded,
// and its next start, online or not, is the new build. A build that cannot be stored whole (a
// file missing from the server, no room) never takes over.
self.addEventListener('install', event => {
    event.waitUntil(fill(build).then(() => self.skipWaiting()));
});

// The stores of older builds go, and any left half full.
self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        const full = await stores();
        const mine = full.find(s => s.key === build.store);
        const newer = full.filter(s => mine && s.of.at > mine.of.at).map(s => s.key);
        for (const key of await caches.keys()) {
            if (key.startsWith(prefix) && key !== build.store && !newer.includes(key))
                await caches.delete(key);
        }
        await self.clients.claim();
    })());
});

// The stored copy that passes its check from the first store that has one; a copy that fails
// is taken out of its store.
async function stored(url, spoilt = []) {
    for (const {cache, of} of await stores()) {
        const kept = await cache.match(url);
        if (await sound(kept, url, of))
            return kept;
        if (kept) {
            await cache.delete(url);
            spoilt.push(cache);
        }
    }
    return null;
}

// Whether the network's page belongs to a build stored whole, storing that build now where it
// is not: it is described by the worker served beside the page.
async function whole(page) {
    const got = await hash(page);
    if ((await stores()).some(s => s.of.fresh['./'] === got))
        return true;
    try {
        const worker = await (await fetch(href('service-worker.js'), {cache: 'no-cache'})).text();
        const of = JSON.parse(/^const build = (.*);$/m.exec(worker)[1]);
        if (of.fresh['./'] !== got)
            return false; // the page and the worker of two deployments
        await fill(of);
        return true;
    } catch (failed) {
        return false;
    }
}

// The network's page where its build is stored whole or can be stored now; else, as offline,
// the page of the build stored last. A network that does not answer within seconds (a server
// that has stalled, a line that hardly carries) counts as none where a build is stored: its
// build is stored on, for a later load.
const PATIENCE = 10000;

async function page(request) {
    const answer = fetch(request).catch(() => null); // null offline
    const network = answer.then(async got => ({got, whole: Boolean(got?.ok && await whole(got))}))
                        .catch(() => ({})); // a page whose bytes stopped short
    const soon = await Promise.race([network, new Promise(done => setTimeout(done, PATIENCE))]);
    if (soon && soon.whole)
        return soon.got;
    // Where no build is stored, the network's page as soon as it comes, not once its build is.
    return await stored(scope) || await answer || Response.error();
}

// A content-named file: from a store, checked; else from the network, and put back where a
// spoilt copy was taken out.
async function named(url) {
    const spoilt = [];
    const kept = await stored(url, spoilt);
    if (kept)
        return kept;
    const got = await download(url, build);
    if (got.sound)
        await Promise.all(spoilt.map(cache => cache.put(url, got.answer.clone())));
    return got.answer;
}

// Any other file (the app manifest): from the network, or offline a stored copy.
async function other(request, url) {
    try {
        return await fetch(request);
    } catch (offline) {
        return await stored(url) || Response.error();
    }
}

// A page shown in another language than the described asks for its files (the catalogue, the
// faces' cuts of its letters) to be kept with the build, which holds only what every player
// needs: each is checked against the hash in its name, as every stored file is.
async function keep(urls) {
    const cache = await caches.open(build.store);
    await Promise.all(urls.filter(url => url.startsWith(scope) && contentNamed.test(url))
                          .map(async url => {
                              if (await sound(await cache.match(url), url, build))
                                  return;
                              const got = await download(url, build);
                              if (got.sound)
                                  await cache.put(url, got.answer);
                          }));
}
self.addEventListener('message', event => {
    if (event.data && Array.isArray(event.data.keep))
        event.waitUntil(keep(event.data.keep.map(String)));
});

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(scope))
        return;
    // A build stored whole is about to take over: what is asked meanwhile goes to the network
    // unanswered here. Chromium may replace this worker while it still answers a page's load,
    // and that load then never ends.
    if (self.registration.waiting)
        return;
    const url = request.url.split(/[?#]/)[0];
    event.respondWith(url === scope || url === href('index.html') ? page(request)
                      : contentNamed.test(url)                    ? named(url)
                                                                  : other(request, url));
});

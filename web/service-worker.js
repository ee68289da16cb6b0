'use strict';
// Keeps the game playable with the network gone: every file of the page is stored at the first
// visit and served from the store afterwards.
const store = 'devarariduri-1.0';
const files = [
    './', 'index.html', 'page.js', 'page.css', 'devarariduri.js', 'devarariduri.wasm',
    'manifest.webmanifest', 'pictures/icon.ico', 'pictures/icon-192.png', 'pictures/logo.gif', 'pictures/photograph.jpg',
    'pictures/kuca_bela.bmp', 'pictures/kuca_crvena.bmp', 'pictures/kuca_plava.bmp',
    'pictures/kuca_zelena.bmp', 'pictures/kuca_zuta.bmp', 'fonts/LiberationSans-Regular.woff2',
    'fonts/LiberationSans-Bold.woff2', 'fonts/LiberationSansNarrow-Regular.woff2',
];

self.addEventListener('install', event => {
    event.waitUntil(caches.open(store).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
                        .then(keys => Promise.all(keys.filter(k => k !== store).map(k => caches.delete(k))))
                        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.match(event.request, {ignoreSearch: true})
                          .then(stored => stored || fetch(event.request)));
});

'use strict';
// The page in a language other than the described texts, which the page's first script loads
// only then: the language's catalogue for the program, the page's own words, its app manifest,
// the faces' cuts of its letters kept for offline play, and its lists fitted to its longer words.

// The files the script finds by their staged names, as the site serves them, written in here
// when the site is built.
const languageFiles = {
    /*@SERVED_AS@*/
};
const languagesScript = document.currentScript.src;
const describedTag = document.documentElement.lang; // as the page is written

// The page's own words in each language, by their described texts, and each language's BCP 47
// tag, written in here by the build from the catalogues.
const pageWords = {
    /*@PAGE_WORDS@*/
};

const Languages = {
    words: new Map(), // the page's own words in the language shown, by their described texts

    // A text of the page's own in the language shown (this script may run before the page's own).
    word(text) {
        return this.words.get(text) || text;
    },
    file(path) {
        return languageFiles[path] || path;
    },
    // The language's catalogue, for the program, once the faces' rules for its letters are in
    // too, so that the window is drawn in them from the start: its bytes, or none. The rules
    // come as a preload made a style sheet once it is in: a style sheet that fails would be the
    // page's own failing (index.html), where without them the page only draws those letters in
    // stand-ins. Where the catalogue does not come, the game shows the described texts: its
    // window and boxes say they are in those.
    load(language) {
        const catalogue = fetch(this.file(`languages/${language}/catalogue.mo`))
            .then(answer => answer.ok ? answer.arrayBuffer() : new ArrayBuffer(0))
            .then(data => new Uint8Array(data), () => new Uint8Array(0));
        const faces = new Promise(done => {
            const link = document.createElement('link');
            link.rel = 'preload';
            link.as = 'style';
            link.href = this.file('fonts.css');
            link.onerror = () => {
                link.remove();
                done();
            };
            link.onload = () => {
                link.onload = done;
                link.rel = 'stylesheet';
            };
            document.head.append(link);
        });
        this.catalogue = Promise.all([catalogue, faces]).then(([bytes]) => {
            if (!bytes.length)
                document.getElementById('game').lang = describedTag;
            return bytes;
        });
    },
    // The page in the language: its lang, its own words (the elements marked data-words, the
    // status line's, the chooser's name and the page's description) and its app manifest.
    // The service worker, once it has taken over, is asked to keep this script, the language's
    // files and the faces' cuts the page has drawn for offline play: the build it stores holds
    // what the described texts need alone.
    show(language) {
        const {tag, words} = pageWords[language];
        document.documentElement.lang = tag;
        this.words = new Map(Object.entries(words));
        for (const element of document.querySelectorAll('[data-words]'))
            element.textContent = this.word(element.textContent);
        const description = document.querySelector('meta[name="description"]');
        description.content = this.word(description.content);
        // The status line's words, and what it says now, whether the game has started yet.
        const status = document.getElementById('status');
        status.dataset.ready = this.word(status.dataset.ready);
        status.dataset.restarted = this.word(status.dataset.restarted);
        status.textContent = this.word(status.textContent);
        const chooser = document.getElementById('languages');
        chooser.setAttribute('aria-label', this.word(chooser.dataset.label));
        for (const link of chooser.querySelectorAll('a')) {
            if (link.dataset.language === language)
                link.setAttribute('aria-current', 'true');
            else
                link.removeAttribute('aria-current');
        }
        const manifest = this.file(`languages/${language}/manifest.webmanifest`);
        document.querySelector('link[rel="manifest"]').href = manifest;
        if (!('serviceWorker' in navigator) || location.protocol === 'file:')
            return;
        const files = [languagesScript, `languages/${language}/catalogue.mo`, 'fonts.css', manifest]
                          .map(f => new URL(this.file(f), location.href).href);
        const keep = () => navigator.serviceWorker.controller.postMessage({
            keep: [...files, ...performance.getEntriesByType('resource').map(e => e.name)
                                   .filter(n => n.endsWith('.woff2'))]});
        if (navigator.serviceWorker.controller)
            keep();
        // And so is every worker that takes over while the page is open: a first visit's, and a
        // new build's, whose store would otherwise hold none of them for a player's next start
        // offline (those of its files that are the same, by their names).
        navigator.serviceWorker.addEventListener('controllerchange', keep);
    },
    // A Serbian Cyrillic letter as Serbian writes it in Latin letters, where that is one letter
    // of ASCII; any other letter as it is.
    latinOf(letter) {
        const at = 'абвгдезијклмнопрстуфхц'.indexOf(letter);
        return at < 0 ? letter : 'abvgdezijklmnoprstufhc'[at];
    },
    // A list whose longest entry is wider than the room beside its drop arrow (a language whose
    // words are longer than the described ones) closes up its letters as the page's labels do,
    // so that every entry shows whole.
    fitList(list) {
        if (!list.offsetWidth)
            return; // hidden
        const style = getComputedStyle(list);
        const font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const texts = [...list.options].map(option => option.text);
        // Measured in the faces that draw these letters, once they are in.
        document.fonts.load(font, texts.join('')).then(() => {
            const measure = this.canvas || (this.canvas = document.createElement('canvas').getContext('2d'));
            measure.font = font;
            const room = list.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
            let spacing = 0;
            for (const text of texts) {
                const over = measure.measureText(text).width - room;
                if (over > 0)
                    spacing = Math.min(spacing, -over / text.length);
            }
            list.style.letterSpacing = spacing < 0 ? `${spacing}px` : '';
        });
    },
};

// The page in the language shown (as the page's first script chose it) as soon as it has been
// read, and the language's catalogue fetched meanwhile.
Languages.load(shownLanguage);
if (document.readyState === 'loading')
    addEventListener('DOMContentLoaded', () => Languages.show(shownLanguage));
else
    Languages.show(shownLanguage);

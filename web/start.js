'use strict';
// Runs where the page places it, right after the main window: the lists start with nothing
// chosen, which HTML cannot say, and the program is fetched and compiled while the rest of the
// page is read (page.js instantiates it). A program that does not compile is fetched once more,
// past the browser's cache, which may hold a copy spoilt on the way.
// Chromium's accessible tree takes no notice of a list unselected before the list is laid out:
// it goes on holding the list's first entry as the one shown, so that the first pick, of that
// entry, changed nothing there and was told to no screen reader. The lists are laid out first,
// and each shows its first entry before it shows none. The program unselects a window's lists
// this way too (dom.cpp), as it writes one anew in another language.
function unselectLists(within) {
    const lists = within.querySelectorAll('select');
    void within.offsetWidth;
    for (const list of lists) {
        list.selectedIndex = 0;
        list.selectedIndex = -1;
    }
}
unselectLists(document.getElementById('game'));
const compiledProgram = WebAssembly.compileStreaming(fetch('devarariduri.wasm')).catch(
    () => WebAssembly.compileStreaming(fetch('devarariduri.wasm', {cache: 'reload'})));

// The language the page is shown in, by gettext's name ('' for the described texts): the one
// the page's chooser carries in the address, alone (the chooser's choice is the player's), or
// else the first of the browser's that the game ships. Serbian alone is Cyrillic, with the Latn
// script or a POSIX latin modifier Latin (WebKitGTK passes its locale's name on as "sr-RS@latin").
// The program is told this language (page.js), so that the page and the game always agree.
const describedTexts = 'sr-Latn-x-ascii'; // the chooser's link to the described texts
const shownLanguage = (() => {
    const asked = new URLSearchParams(location.search).get('lang');
    for (const name of asked !== null ? [asked] : navigator.languages || [navigator.language || '']) {
        if (name === describedTexts)
            return '';
        const [tags, modifier = ''] = name.toLowerCase().split('@');
        const [language, ...subtags] = tags.split(/[-_]/);
        if (language === 'sr')
            return subtags.includes('latn') || modifier.includes('latin') ? 'sr@latin' : 'sr';
        if (language === 'en')
            return 'en';
    }
    return '';
})();
// Another language's script comes now, beside the program: the page's own words are in it, and
// are shown in that language whether the program ever loads or not.
const languagesLoaded = shownLanguage && new Promise((loaded, failed) => {
    const script = document.createElement('script');
    script.src = 'languages.js';
    script.onload = loaded;
    script.onerror = failed;
    document.head.append(script);
});

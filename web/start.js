'use strict';
// Runs where the page places it, right after the main window: the lists start with nothing
// chosen, which HTML cannot say, and the program is fetched and compiled while the rest of the
// page is read (page.js instantiates it). A program that does not compile is fetched once more,
// past the browser's cache, which may hold a copy spoilt on the way.
for (const list of document.querySelectorAll('#game select'))
    list.selectedIndex = -1;
const compiledProgram = WebAssembly.compileStreaming(fetch('devarariduri.wasm')).catch(
    () => WebAssembly.compileStreaming(fetch('devarariduri.wasm', {cache: 'reload'})));

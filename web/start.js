'use strict';
// Runs where the page places it, right after the main window: the lists start with nothing
// chosen, which HTML cannot say, and the program is fetched and compiled while the rest of the
// page is read (page.js instantiates it).
for (const list of document.querySelectorAll('#game select'))
    list.selectedIndex = -1;
const compiledProgram = WebAssembly.compileStreaming(fetch('devarariduri.wasm'));

'use strict';
// The page's side of the browser binding: it makes and changes the elements the program asks
// for, runs the message box and the dialogs, and passes every event to the program through its
// one exported function, web_event, one event at a time: the waiting code must not be entered
// again. An event that comes while the program is busy with another waits its turn; while a box
// is open, only the box's own events reach the program, and a pick, which its list shows
// already, waits for the box to close.

// The program names its pictures by their files in pictures/; the site serves each under a name
// that holds a hash of its content, written in here when the site is built.
const servedAs = {
    /*@SERVED_AS@*/
};

const Dom = {
    busy: false,       // the program is inside an event, waiting in a box
    refocusing: false, // a list the program set is given the focus again
    waiting: [],       // events that came while it was, or before it had loaded: [kind, name]
    handled: 0,        // events the program has finished with, as the page's data-handled says
    ended: false,      // the player ended the game
    messageOpen: null, // the open message box's closing function
    dialog: null,      // the open form dialog: { id, element, queue, waiter }
    returnTo: new WeakMap(), // an open box's control that had the focus before it

    element(id) {
        return document.getElementById(id);
    },
    attribute(id, name, value) {
        this.element(id).setAttribute(name, value);
        if (name === 'aria-label')
            this.mirror(id);
    },
    // The strip of houses shows each house box as it stands: its picture, and its name.
    mirror(id) {
        const box = this.element(id);
        for (const house of document.querySelectorAll(`.strip-house[data-shows="${id}"]`)) {
            const shown = box.querySelector(':scope > img');
            let image = house.querySelector(':scope > img');
            if (shown && !image) {
                image = document.createElement('img');
                image.alt = '';
                house.prepend(image);
            } else if (!shown && image) {
                image.remove();
            }
            if (shown)
                image.src = shown.src;
            house.setAttribute('aria-label', box.getAttribute('aria-label') || '');
        }
    },
    setText(id, text) {
        const box = this.element(id);
        (box.querySelector(':scope > .light') || box).textContent = text;
    },
    text(id) {
        return this.element(id).textContent;
    },
    // The program sets a list's entry (Restart does). WebKit sends a list's change event only
    // for an entry other than the one it last sent it for or the list showed when it took the
    // focus: in a list that has the focus, the player's next pick of that entry would pass
    // unsaid, and its house stay as it was. Such a list is given the focus again, which makes
    // the entry it shows now the one a pick is compared with; a change event that an engine
    // may send as it leaves is the program's own setting, not a pick.
    select(id, index) {
        const list = this.element(id);
        list.selectedIndex = index;
        Lists.remember(list);
        if (document.activeElement === list) {
            this.refocusing = true;
            list.blur();
            list.focus({preventScroll: true});
            this.refocusing = false;
        }
    },
    // HTML of the program's, its pictures under their served names.
    served(html) {
        return html.replace(/ src="([^"]*)"/g, (whole, url) => ` src="${servedAs[url] || url}"`);
    },
    picture(id, url, stretch) {
        const box = this.element(id);
        let image = box.querySelector(':scope > img');
        if (!url) {
            if (image)
                image.remove();
            this.mirror(id);
            return;
        }
        if (!image) {
            image = document.createElement('img');
            image.alt = '';
            box.prepend(image);
        }
        image.className = stretch ? 'stretched' : '';
        image.src = servedAs[url] || url;
        this.mirror(id);
    },
    // A copy of `text` in the program's memory, which the program frees.
    toC(text) {
        const size = Module.lengthBytesUTF8(text) + 1;
        const copy = Module._malloc(size);
        Module.stringToUTF8(text, copy, size);
        return copy;
    },

    // A box with a title bar and its own close box, centred on the game; while it is open, the
    // rest of the page takes no press (the guard below) and no key (the keydown handler).
    box(className, title) {
        const box = document.createElement('dialog');
        box.className = className;
        const bar = document.createElement('div');
        bar.className = 'title-bar';
        const caption = document.createElement('span');
        caption.textContent = title;
        const close = document.createElement('button');
        close.type = 'button';
        close.className = 'close-box';
        close.tabIndex = -1;
        close.setAttribute('aria-label', word('Zatvori'));
        close.textContent = '\u00d7';
        bar.append(caption, close);
        box.append(bar);
        box.setAttribute('aria-label', title);
        // In the language of the window it belongs to (languages.js).
        box.lang = document.getElementById('game').lang || document.documentElement.lang;
        // Esc is the program's key, not the browser's way of closing the box.
        box.addEventListener('cancel', event => event.preventDefault());
        document.body.append(box);
        return {box, close};
    },
    showMessage(title, text) {
        return new Promise(resolve => {
            const {box, close} = this.box('message', title);
            const body = document.createElement('div');
            body.className = 'message-body';
            const icon = document.createElement('div');
            icon.className = 'information';
            icon.setAttribute('aria-hidden', 'true');
            icon.textContent = 'i';
            const words = document.createElement('p');
            words.id = 'message-text';
            words.textContent = text.replace(/\r/g, '\n');
            // The text is what the box says: a screen reader reads it after the title.
            box.setAttribute('aria-describedby', words.id);
            body.append(icon, words);
            const ok = document.createElement('button');
            ok.type = 'button';
            ok.className = 'ok';
            ok.dataset.name = 'OK';
            ok.textContent = word('OK');
            box.append(body, ok);
            const done = () => {
                this.messageOpen = null;
                this.closeBox(box);
                resolve();
            };
            this.messageOpen = done;
            ok.addEventListener('click', done);
            close.addEventListener('click', done);
            this.openWhole(box, ok);
        });
    },
    openDialog(id, caption) {
        const {box, close} = this.box('form-dialog', caption);
        box.id = id;
        this.dialog = {id, element: box, queue: [], waiter: null};
        close.addEventListener('click', () => this.toDialog('close'));
    },
    // Opens a box with the focus on its first control, which a screen reader says after the
    // box's title and what it says; not first on the close box, which the keyboard never
    // reaches, and then again on the control.
    // The box opens at its top, its first line in sight, however far down the control is.
    // It is not opened modal, nor is the rest of the page made inert: Firefox then takes the
    // rest of the page out of its accessibility tree, the control that had the focus with it,
    // and Orca, finding that control gone when it comes to the box's focus (at once, or a
    // moment later on a busy machine), says only the box's button, or nothing. The page holds
    // the window still itself, as a modal box does.
    openWhole(box, first) {
        if (first)
            first.autofocus = true;
        this.returnTo.set(box, document.activeElement);
        box.show();
        box.scrollTop = 0;
    },
    // A box that closes gives the focus back to the control that had it when it opened, and
    // leaves the page some seconds later: a screen reader hears the control only if what had
    // the focus before it, the box's button, is still in the accessible tree when the reader
    // takes the focus change in (Orca says nothing of a focus that comes from a control gone),
    // which on a busy machine was more than half a second later. Meanwhile the box shows
    // nothing, takes nothing and has no name a script finds it by.
    closeBox(box) {
        const back = this.returnTo.get(box);
        this.returnTo.delete(box);
        box.className = 'closed-box';
        for (const named of [box, ...box.querySelectorAll('[id]')])
            named.removeAttribute('id');
        box.close();
        if (back && back.isConnected)
            back.focus({preventScroll: true});
        setTimeout(() => box.remove(), 5000);
    },
    // A form dialog opens once the program has filled it and chosen the control that takes the
    // focus: a screen reader then hears its title and its labels, which are what it says, with
    // that control.
    showDialog(first) {
        const box = this.dialog.element;
        if (box.open)
            return;
        const labels = [...box.querySelectorAll('.label[id]')].filter(l => l.textContent.trim());
        box.setAttribute('aria-describedby', labels.map(l => l.id).join(' '));
        this.openWhole(box, first);
        TextFit.within(box); // measured now that it shows
    },
    focus(id) {
        const control = this.element(id);
        if (this.dialog && this.dialog.element.contains(control) && !this.dialog.element.open)
            this.showDialog(control);
        else
            control.focus({preventScroll: true}); // the window stays at its top as it starts
    },
    closeDialog(id) {
        if (this.dialog && this.dialog.id === id) {
            const box = this.dialog.element;
            this.dialog = null;
            this.closeBox(box);
        }
    },
    toDialog(event) {
        const dialog = this.dialog;
        if (dialog.waiter) {
            const waiter = dialog.waiter;
            dialog.waiter = null;
            waiter(event);
        } else {
            dialog.queue.push(event);
        }
    },
    waitDialog(id) {
        this.showDialog(null);
        return new Promise(resolve => {
            if (this.dialog.queue.length)
                resolve(this.dialog.queue.shift());
            else
                this.dialog.waiter = resolve;
        });
    },
    end() {
        this.ended = true;
        this.waiting = [];
        for (const box of document.querySelectorAll('dialog'))
            box.remove();
        document.getElementById('game').replaceChildren();
        document.getElementById('ended').hidden = false;
    },
    // The window takes input from now on: until the program had loaded, it was inert and
    // drawn as starting (page.css), and said so to screen readers.
    started() {
        const game = document.getElementById('game');
        game.inert = false;
        game.removeAttribute('aria-busy');
    },
    // Says a short text to a screen reader, in the page's status line, which shows nothing.
    say(key) {
        const status = this.element('status');
        const text = status && status.dataset[key];
        if (!text)
            return;
        if (status.textContent !== text) {
            status.textContent = text;
            return;
        }
        // The same words again are a change only once the line has been empty.
        status.textContent = '';
        setTimeout(() => { status.textContent = text; }, 100);
    },
    ready() {
        this.started();
        this.say('ready');
        document.body.dataset.handled = String(this.handled);
        document.body.dataset.ready = 'true';
        performance.mark('game-ready');
        // Whatever a script sent before (an inert control takes no input of the player's) is
        // run now, once the program that called this has returned.
        queueMicrotask(runWaiting);
    },
    // The program's own reason it cannot start, shown in its window's place; said on the page
    // too, so that the page's message for a game that never loaded does not take its place.
    fail(text) {
        const shown = document.createElement('pre');
        shown.textContent = text;
        document.body.dataset.ready = 'failed';
        this.started();
        document.getElementById('game').replaceChildren(shown);
    },

    // The language the page is shown in (chosen as the page was read), which the program then
    // shows too; the described texts go to the program as the C locale, which means them.
    requestedLanguages() {
        return [shownLanguage || 'C'];
    },
    // Another language: its catalogue, which the script of the other languages (languages.js,
    // which is loaded only then) fetches, passed to the program; none, where that script
    // did not come, leaves the described texts.
    loadCatalogue() {
        languagesLoaded.then(() => Languages.catalogue, () => new Uint8Array(0))
            .then(bytes => Module.ccall('web_catalogue', null, ['array', 'number'], [bytes, bytes.length]));
    },
};

// The page's own words in the language shown, by their described texts (languages.js).
function word(text) {
    return (typeof Languages !== 'undefined' && Languages.words.get(text)) || text;
}

// The window the keyboard works in: the open dialog, or the game.
function currentWindow() {
    return Dom.dialog ? Dom.dialog.element : document.getElementById('game');
}

// Passes an event to the program, or to the dialog that waits for it, or keeps it for later.
function send(kind, name, inDialog) {
    if (Dom.ended)
        return;
    if (Dom.dialog && inDialog) {
        Dom.toDialog(kind + ' ' + name);
        return;
    }
    if (Dom.busy || Dom.dialog || document.body.dataset.ready !== 'true') {
        // Events that crowd in (several in one task, as assistive technology and automation
        // can send them) run in turn. While a box holds the window still, a click or key meant
        // for the window is dropped, as a modal window drops it on the desktop; but a pick has
        // changed its list already, and its house must follow it once the box is closed.
        if (kind === 'pick' || !(Dom.messageOpen || Dom.dialog))
            Dom.waiting.push([kind, name]);
        return;
    }
    Dom.busy = true;
    const restarting = kind === 'key' && name === 'Escape';
    Promise.resolve(Module.ccall('web_event', null, ['string', 'string'], [kind, name],
                                 {async: true}))
        .finally(() => {
            // Said on the page, so that whoever waits on the game knows it has answered this
            // event, with whatever box it showed already closed.
            Dom.busy = false;
            document.body.dataset.handled = String(++Dom.handled);
            // Esc in the window starts the game again: every pick is gone, which the player
            // hears. Said a moment after the engine has told of the 25 emptied lists: Orca takes
            // that burst for a flood and drops a change of the status line that comes within it,
            // and Firefox passes the lists' events on over some tens of milliseconds.
            if (restarting)
                requestAnimationFrame(() => setTimeout(() => Dom.say('restarted'), 300));
            runWaiting();
        });
}

// The next event that waited, if the program is free for it.
function runWaiting() {
    if (Dom.waiting.length && !Dom.busy && document.body.dataset.ready === 'true')
        send(...Dom.waiting.shift(), false);
}

document.addEventListener('click', event => {
    const button = event.target.closest('button[data-name]');
    if (!button || button.closest('dialog.message'))
        return;
    send('click', button.dataset.name, Boolean(button.closest('dialog.form-dialog')));
});

// While a box is open, a press outside it (the one on top) does nothing, as under a modal box:
// the focus stays in the box, no list opens, no button or link is clicked.
function outsideBox(event) {
    const box = [...document.querySelectorAll('dialog[open]')].pop();
    return Boolean(box) && !box.contains(event.target);
}
document.addEventListener('mousedown', event => {
    if (outsideBox(event))
        event.preventDefault();
}, true);
document.addEventListener('click', event => {
    if (outsideBox(event)) {
        event.preventDefault();
        event.stopImmediatePropagation();
    }
}, true);

// A tap on a house of the strip brings its card into sight, under the strip.
document.addEventListener('click', event => {
    const house = event.target.closest('.strip-house');
    if (house)
        document.getElementById(house.dataset.card).scrollIntoView({block: 'start'});
});

document.addEventListener('change', event => {
    if (!event.target.matches('select[data-name]'))
        return;
    Lists.remember(event.target);
    if (!Dom.refocusing)
        send('pick', event.target.dataset.name, false);
});

// Firefox changes a list picked through the accessibility interfaces (the Selection a screen
// reader or voice control uses) and tells the page nothing of it: no input or change event. The
// page finds such a pick by the entry each list was last known to show, the player's or the
// program's, and hands it on as the change it is, so that its house is painted as for any pick.
const Lists = {
    known: new WeakMap(),
    remember(list) {
        this.known.set(list, list.selectedIndex);
    },
    look() {
        if (document.hidden || document.body.dataset.ready !== 'true')
            return;
        for (const list of document.querySelectorAll('select[data-name]')) {
            if (!this.known.has(list))
                this.remember(list);
            else if (this.known.get(list) !== list.selectedIndex)
                list.dispatchEvent(new Event('change', {bubbles: true}));
        }
    },
};
setInterval(() => Lists.look(), 250);

document.addEventListener('keydown', event => {
    if (Dom.ended || document.body.dataset.ready !== 'true')
        return; // the window takes no keys before the program has loaded
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
    if (Dom.messageOpen) {
        // The message box's keys: Enter and Esc close it; the focus stays on OK.
        if (plain && ['Enter', 'Escape', 'Tab'].includes(event.key)) {
            event.preventDefault();
            if (event.key !== 'Tab')
                Dom.messageOpen();
        }
        return;
    }
    const win = currentWindow();
    // WebKitGTK names Shift+Tab's key (GTK's ISO_Left_Tab) "Unidentified"; its code is Tab's.
    const tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
    if (tab && !event.altKey && !event.ctrlKey && !event.metaKey) {
        // The described tab order, which is the page's order, wrapping at both ends.
        event.preventDefault();
        const stops = [...win.querySelectorAll('select, button, [tabindex]')]
                          .filter(e => e.tabIndex >= 0 && e.offsetParent !== null);
        if (!stops.length)
            return;
        const at = stops.indexOf(document.activeElement);
        const next = event.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1)
                                    : (at + 1) % stops.length;
        // Where the page arranges the window otherwise than the order goes (for a finger), the
        // control is brought into sight, clear of anything kept over the page.
        stops[next].focus({preventScroll: true});
        stops[next].scrollIntoView({block: 'nearest', inline: 'nearest'});
        return;
    }
    if (plain && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        // A focused button takes Enter itself, as a click, made here and not left to the
        // engine: Firefox clicks no button for an Enter sent over WebDriver BiDi, and this way
        // every engine clicks once (the engine's own click comes of the key's default).
        if (event.key === 'Enter' && event.target.matches('button')) {
            event.target.click();
            return;
        }
        send('key', event.key, Boolean(Dom.dialog));
        return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
        // Access keys, the same in every browser: the letter typed, Cyrillic too; or else the
        // letter of the key's place on a Latin layout, so that Alt+P presses "&Provera" on a
        // Cyrillic layout, and Alt+P "&Провера" on a Latin one (a Cyrillic key by the Latin
        // letter Serbian writes for it, which the Serbian layouts have at the same place).
        const typed = event.key.toLowerCase();
        const place = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : '';
        const buttons = [...win.querySelectorAll('button[data-access]')]
                            .filter(b => b.offsetParent !== null);
        const button = buttons.find(b => b.dataset.access.toLowerCase() === typed) ||
                       buttons.find(b => (typeof Languages !== 'undefined' ? Languages.latinOf(b.dataset.access.toLowerCase())
                                                         : b.dataset.access) === place);
        if (button) {
            event.preventDefault();
            button.focus();
            send('click', button.dataset.name, Boolean(Dom.dialog));
        }
    }
});

// Whether the player is on the keys, for page.css: a touch screen shows where the focus is only
// then, not on the first list the game starts at.
document.addEventListener('keydown', () => { document.documentElement.dataset.keys = ''; }, true);
// What the status line said has been heard by the next key: it is emptied, so that a screen
// reader reading the page later, or a box that closes, does not say it again.
document.addEventListener('keydown', () => {
    const status = Dom.element('status');
    if (status)
        status.textContent = '';
}, true);
document.addEventListener('pointerdown', () => { delete document.documentElement.dataset.keys; },
                          true);

document.getElementById('again').addEventListener('click', () => location.reload());

// Where an engine draws a label's text wider than its box, the letters close up by the
// difference, so that the text shows whole in the place the window gives it: an engine that
// rounds every advance to a whole pixel (WebKitGTK with hinting on) draws "Podaci..." 3 px
// wider than the face's own metrics do. Only labels that keep their size are fitted, and a text
// is never spread wider. They are fitted as they are made or change, once the faces are in:
// measured in a stand-in face, the letters would close up for a width they do not have.
const TextFit = {
    fit(label) {
        if (document.fonts.status !== 'loaded')
            return; // fitted when the faces arrive
        label.style.letterSpacing = '';
        const letters = label.textContent.length;
        if (!letters || !label.offsetWidth)
            return; // hidden
        const text = document.createRange();
        text.selectNodeContents(label);
        const scale = label.getBoundingClientRect().width / label.offsetWidth; // under a transform
        const over = text.getBoundingClientRect().width / scale - label.clientWidth;
        if (over > 0)
            label.style.letterSpacing = `${-over / letters}px`;
    },
    within(node) {
        const at = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
        const label = at && at.closest('.label[data-fit="clip"]');
        if (label)
            this.fit(label);
        else if (at)
            at.querySelectorAll('.label[data-fit="clip"]').forEach(l => this.fit(l));
        if (at && !label && typeof Languages !== 'undefined')
            at.querySelectorAll('select').forEach(l => Languages.fitList(l));
    },
};
new MutationObserver(changes => changes.forEach(change => TextFit.within(change.target)))
    .observe(document.body, {childList: true, characterData: true, subtree: true});
document.fonts.addEventListener('loadingdone', () => TextFit.within(document.body));
document.fonts.ready.then(() => TextFit.within(document.body));
// A new width, or a touch screen for a mouse, can arrange the window for a finger or put it
// back as described: the labels are fitted again for the sizes they then have.
let pendingFit = 0;
function refit() {
    cancelAnimationFrame(pendingFit);
    pendingFit = requestAnimationFrame(() => TextFit.within(document.body));
}
addEventListener('resize', refit);
matchMedia('(pointer: coarse)').addEventListener('change', refit);

// A scroll bar that comes or goes changes the game area's width and not the window's (Firefox
// with classic scroll bars, loading the page from its cache, lays it out first with one that
// then goes): the labels are fitted again for it too.
{
    let width = 0;
    new ResizeObserver(entries => {
        const measured = entries[entries.length - 1].contentBoxSize[0].inlineSize;
        if (measured !== width) {
            width = measured;
            refit();
        }
    }).observe(document.getElementById('game'));
}

// The page started fetching and compiling the program while it was read; here it is only
// instantiated.
var Module = {
    instantiateWasm(imports, receive) {
        compiledProgram.then(module => WebAssembly.instantiate(module, imports))
            .then(instance => receive(instance));
        return {};
    },
};

// Where the game cannot be kept for offline play (a browser with no service workers, or no room
// for the store), a line at the foot of the page says so, once; the game plays on online.
function notKept() {
    document.getElementById('not-kept').hidden = false;
}

// The service worker keeps the game for offline play. A browser looks for a new one by itself
// only now and then, and a tab left open never: the page asks as it starts, when it is shown
// again or back online, and as the player plays, at most every ten seconds, so that a new build
// is stored as soon as it is served. The open game plays on; its next start is the new build.
// A worker that could not store its build goes; only where none is left to keep the game was it
// not kept (a build that could not be stored whole leaves the one before it).
if (!('serviceWorker' in navigator)) {
    notKept();
} else if (location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').then(registration => {
        const watch = worker => worker && worker.addEventListener('statechange', () => {
            if (worker.state === 'redundant' && !registration.active)
                notKept();
        });
        watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
        let asked = -Infinity;
        const ask = () => {
            if (performance.now() - asked < 10000)
                return;
            asked = performance.now();
            registration.update().catch(() => {
                asked = -Infinity; // offline, or the server away: asked again at the next chance
            });
        };
        ask();
        addEventListener('online', ask);
        document.addEventListener('visibilitychange', () => document.hidden || ask());
        for (const kind of ['pointerdown', 'keydown', 'change'])
            addEventListener(kind, ask, {capture: true, passive: true});
        setInterval(() => document.hidden || ask(), 600000);
    }, notKept);
}

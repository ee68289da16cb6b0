'use strict';
// Firefox for the browser tests: Debian's firefox-esr driven over WebDriver BiDi by puppeteer-core,
// one request a line on stdin, one answer a line on stdout, both JSON. web_session.py speaks to
// it; each request is {id, do, ...} and each answer {id, value} or {id, error}.
// Usage: node firefox_bridge.js NODE_MODULES PROFILE_DIR WIDTH HEIGHT [PREFERENCES_JSON]
const path = require('path');
const readline = require('readline');

const [tools, profile, width, height, preferences] = process.argv.slice(2);
const puppeteer = require(path.join(path.resolve(tools), 'puppeteer-core'));
let browser = null;
let page = null;
const elements = new Map(); // the ids the test holds for elements found on the page
let nextElement = 1;
const errors = []; // console errors and uncaught exceptions since the last 'log'

// WebDriver's key codes, as Selenium's Keys sends them, by the names puppeteer knows them by.
const keyNames = {
    '\ue004': 'Tab', '\ue006': 'Enter', '\ue007': 'Enter', '\ue008': 'Shift',
    '\ue009': 'Control', '\ue00a': 'Alt', '\ue00c': 'Escape', '\ue00d': ' ',
    '\ue012': 'ArrowLeft', '\ue013': 'ArrowUp', '\ue014': 'ArrowRight', '\ue015': 'ArrowDown',
};
const keyName = key => keyNames[key] || key;

// A script as Selenium runs one: a function body that reads its arguments from `arguments`,
// and, when asynchronous, ends by calling the last of them. Made a function here, so that the
// page's own Content-Security-Policy (no eval) does not apply to it.
function asFunction(script, async) {
    if (!async)
        return new Function(script);
    return new Function('...args',
                        `return new Promise(done => (function () { ${script}\n}).apply(this, [...args, done]));`);
}

async function element(id) {
    const handle = elements.get(id);
    if (!handle)
        throw new Error(`no element ${id}`);
    return handle;
}

async function argument(value) {
    if (value && typeof value === 'object' && !Array.isArray(value) && 'element' in value)
        return element(value.element);
    if (Array.isArray(value))
        return Promise.all(value.map(argument));
    return value;
}

const actions = {
    async launch() {
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: '/usr/bin/firefox-esr',
            headless: true,
            userDataDir: profile,
            // Classic scroll bars, which take room from the page, as on most desktops.
            extraPrefsFirefox: {'widget.gtk.overlay-scrollbars.enabled': false,
                                ...JSON.parse(preferences || '{}')},
        });
        page = (await browser.pages())[0] || await browser.newPage();
        page.on('console', message => {
            if (message.type() === 'error')
                errors.push(message.text());
        });
        page.on('pageerror', error => errors.push(String(error)));
        await page.setViewport({width: Number(width), height: Number(height)});
        return true;
    },
    async viewport({width, height}) {
        await page.setViewport({width, height});
        return true;
    },
    // A page loaded, waited for until its load event; with wait false the page is only sent
    // there, and a load the test holds back may take as long as the test wants.
    async get({url, wait}) {
        elements.clear();
        if (wait === false)
            await page.evaluate(to => { location.href = to; }, url);
        else
            await page.goto(url, {waitUntil: 'load'});
        return true;
    },
    // Steps through the history (0: a reload), not waited for: a page the back/forward cache
    // gives back sends no load event. The caller waits for the page it steps to.
    async go({steps}) {
        elements.clear();
        await page.evaluate(n => history.go(n), steps);
        return true;
    },
    async title() {
        return page.title();
    },
    async run({script, args, async}) {
        const value = await page.evaluate(asFunction(script, async), ...await argument(args));
        return value === undefined ? null : value;
    },
    async find({css}) {
        const handle = await page.$(css);
        if (!handle)
            return null;
        const id = nextElement++;
        elements.set(id, handle);
        return id;
    },
    // A click as the mouse makes one, on the middle of the element as it is drawn.
    async click({element: id}) {
        await (await element(id)).click();
        return true;
    },
    // A press of the mouse at a point of the viewport, in CSS px.
    async mouse({x, y}) {
        await page.mouse.click(x, y);
        return true;
    },
    async select({element: id, value}) {
        await (await element(id)).select(value);
        return true;
    },
    // Keys pressed, held and let go, in order: [["down", key], ["up", key], ["press", key]].
    async keys({steps}) {
        for (const [how, key] of steps) {
            const name = keyName(key);
            if (how === 'down')
                await page.keyboard.down(name);
            else if (how === 'up')
                await page.keyboard.up(name);
            else
                await page.keyboard.press(name);
        }
        return true;
    },
    async screenshot() {
        return page.screenshot({encoding: 'base64'});
    },
    async log() {
        return errors.splice(0);
    },
    async quit() {
        if (browser)
            await browser.close();
        browser = null;
        return true;
    },
};

// One request at a time, in order: the test waits for each answer.
(async () => {
    const lines = readline.createInterface({input: process.stdin});
    for await (const line of lines) {
        const request = JSON.parse(line);
        let answer;
        try {
            answer = {id: request.id, value: await actions[request.do](request)};
        } catch (error) {
            answer = {id: request.id, error: String(error && error.stack || error)};
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
        if (request.do === 'quit')
            break;
    }
    if (browser)
        await browser.close();
})();

"""What every browser test of the game shares: the tally and waits of every Python test, the
project's own web server and configuration serving a folder on a free port, a screenshot's
pixels, and one browser (Chromium, WebKit on an X server of the caller's, or Firefox) playing the
game with real key presses and clicks."""
import atexit
import base64
import io
import json
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.support.ui import Select
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from urllib3.util.retry import Retry

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checks"))
from checks import WAIT_LIMIT, Tally, eventually  # noqa: E402,F401 (the tests take them from here)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
from described import suffixes as ROWS  # noqa: E402  the categories, top to bottom

# A driver that stops answering ends the test with an error, instead of holding every later
# command, and the driver's shutdown after them, until CTest's timeout: no wait on a socket of
# these tests takes long. A command whose answer never came is not sent again: urllib3 would send
# a quit three times more, each waiting the whole time.
socket.setdefaulttimeout(4 * WAIT_LIMIT)  # the shutdown's request, and others of urllib's
RemoteConnection.set_timeout(4 * WAIT_LIMIT)  # Selenium's own, which passes no timeout as none
Retry.DEFAULT = Retry(3, read=0)


# A socket's path holds at most 107 bytes, and Chromium makes its singleton socket in a folder
# of TMPDIR's (.org.chromium.Chromium.XXXXXX/SingletonSocket): under a TMPDIR longer than this,
# the browsers get a folder of their own in /tmp, removed at the end, as desktop sessions do.
SOCKET_TMPDIR_BYTES = 64
short_tmp = []


def socket_tmpdir():
    """A TMPDIR short enough for a browser's sockets: the caller's, or else a folder in /tmp."""
    base = tempfile.gettempdir()
    if len(os.fsencode(base)) <= SOCKET_TMPDIR_BYTES:
        return base
    if not short_tmp:
        short_tmp.append(tempfile.mkdtemp(prefix="devarari-browser-", dir="/tmp"))
        atexit.register(shutil.rmtree, short_tmp[0], True)
    return short_tmp[0]


def home_in(folder):
    """The environment with a home folder and XDG folders inside folder, made there, for a
    browser or server that would otherwise write into the caller's own (caddy's ~/.step,
    Chromium's crash reports in ~/.config), and a TMPDIR its sockets fit in."""
    env = dict(os.environ, TMPDIR=socket_tmpdir())
    for variable, name in (("HOME", "home"), ("XDG_CACHE_HOME", "cache"),
                           ("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config")):
        env[variable] = os.path.join(folder, name)
        os.makedirs(env[variable], exist_ok=True)
    return env


# --- A server of the test's own, on a free port, that can be taken away -----------------------

SERVER_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                             "Caddyfile")


class Server:
    """The project's own web server (caddy with web/Caddyfile) serving a folder on 127.0.0.1,
    in a process group of its own, with its state in a folder of its own."""

    def __init__(self, folder, port):
        self.port = port
        self.state = tempfile.mkdtemp(prefix="devarari-caddy-")
        env = dict(home_in(self.state), WEB_SITE=os.path.abspath(folder), WEB_PORT=str(port),
                   WEB_HOST="127.0.0.1")
        self.log = open(os.path.join(self.state, "log"), "w+")
        self.process = subprocess.Popen(
            ["caddy", "run", "--adapter", "caddyfile", "--config", SERVER_CONFIG], env=env,
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
            start_new_session=True)
        # Its session is its own, so nothing else ends it: a test that stops short (its browser
        # did not start, a check raised) ends it on the way out.
        atexit.register(self.stop)

    def answers(self):
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                return True
        except OSError:
            return False

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=WAIT_LIMIT)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.state, ignore_errors=True)

    shutdown = stop


def engine_and_language(arguments):
    """A browser test's leading options: `--engine NAME` (chromium unless given) and `--language
    LANG` (None unless given), and the arguments after them."""
    engine, language = "chromium", None
    while arguments[:1] in (["--engine"], ["--language"]):
        if arguments[0] == "--engine":
            engine = arguments[1]
        else:
            language = arguments[1]
        arguments = arguments[2:]
    return engine, language, arguments


def build_of(site):
    """What the service worker of a published site says of its build: its store's name, the
    files it stores and the hashes of those that keep their names."""
    with open(os.path.join(site, "service-worker.js"), encoding="utf-8") as f:
        line = next(line for line in f if line.startswith("const build = "))
    return json.loads(line[len("const build = "):].rstrip().rstrip(";"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def serve(folder, port=None):
    """A server of folder on 127.0.0.1, on port or else a free one; its address is
    url_of(server). A port taken between choosing and binding it is chosen again."""
    for _ in range(5):
        server = Server(folder, port or free_port())
        if eventually(lambda: server.answers() or server.process.poll() is not None) \
                and server.process.poll() is None:
            return server
        server.log.seek(0)
        said = server.log.read()
        server.stop()
        if port:
            break
    raise RuntimeError(f"the web server did not start: {said}")


def url_of(server):
    return f"http://127.0.0.1:{server.port}/"


def stop(server):
    server.stop()


# --- Pixels of a screenshot ---------------------------------------------------------------------

def png_pixels(data):
    """(width, height, rows of (r, g, b)) of a PNG."""
    image = Image.open(io.BytesIO(data)).convert("RGB")
    width, height = image.size
    flat = list(image.getdata())
    return width, height, [flat[y * width:(y + 1) * width] for y in range(height)]


def colour_in(image, rect, margin, by_pixel):
    """The colour word a picture on a black ground shows inside rect of image (its margin left
    out): "" for black alone, "?" for anything but one colour of by_pixel's."""
    left, top, right, bottom = (round(v) for v in rect)
    inside = image.crop((left + margin, top + margin, right - margin, bottom - margin))
    seen = {p for _, p in inside.getcolors(1 << 16) or []} - {(0, 0, 0)}
    words = {by_pixel.get(p, "?") for p in seen}
    return "" if not seen else words.pop() if len(words) == 1 else "?"


def colours_inside(png, margin=2):
    """How often each colour occurs in a screenshot, its margin left out (anti-aliased edges)."""
    _, _, rows = png_pixels(png)
    counts = {}
    for row in rows[margin:-margin]:
        for pixel in row[margin:-margin]:
            counts[pixel] = counts.get(pixel, 0) + 1
    return counts


# --- The browser --------------------------------------------------------------------------------

# The browser's language where a test does not give one: one the game has no catalogue for, so
# that the game shows its described texts whatever the machine's language is.
DESCRIBED_LANGUAGE = "de"


def chromium(profile, scale=1, size=(1000, 800), arguments=(), load_strategy="normal",
             language=DESCRIBED_LANGUAGE):
    """Headless Chromium with a profile folder of the caller's, and more command-line arguments
    of the caller's, its languages (navigator.languages) `language`, a comma list. With
    load_strategy "none" a page's load is not waited for."""
    options = Options()
    options.page_load_strategy = load_strategy
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    for argument in (f"--lang={language.split(',')[0]}", f"--accept-lang={language}",
                     "--headless=new", "--disable-gpu", f"--window-size={size[0]},{size[1]}",
                     f"--force-device-scale-factor={scale}",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     f"--user-data-dir={profile}", *arguments):
        options.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver, env=home_in(profile)), options=options)


def emulate(driver, width, height, scale, touch):
    """Makes Chromium's viewport a device's: width x height CSS px at scale device pixels each,
    a phone's or tablet's touch screen (its viewport meta honoured) or a desktop's mouse. A
    desktop window zoomed to 200 % is the same as half its size at scale 2."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": touch, "maxTouchPoints": 5 if touch else 1})


# The locale that asks WebKitGTK for each language the game ships. WebKitGTK takes its language
# from its locale's name cut at the codeset's dot, so a modifier comes through only where no
# codeset is named: sr_RS.UTF-8@latin asks for "sr-RS", Serbian in Cyrillic, and sr_RS@latin
# (compiled in UTF-8 here too) for "sr-RS@latin".
WEBKIT_LOCALES = {"sr": "sr_RS.UTF-8", "sr@latin": "sr_RS@latin", "en": "en_GB.UTF-8"}

# Debian's WebKitGTK browser for automation; WebKitWebDriver starts it on the caller's $DISPLAY.
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
USER_FILE_LIMIT = 1024  # the soft limit of open files a normal user's session gets


def webkit(profile, size=(1000, 800), arguments=(), load_strategy="normal", language=None):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on the X server in $DISPLAY, with its
    caches and settings in a profile folder of the caller's rather than the home folder, and
    more of MiniBrowser's options of the caller's. Its language (navigator.languages) is its
    locale's, LC_CTYPE's: `language`, a POSIX locale such as sr_RS@latin, compiled into
    the profile folder (LOCPATH), so that it need not be on the machine; or where not given,
    C.UTF-8, which asks for no language, whatever the machine's is."""
    os.environ.update(home_in(profile))  # the driver and browser inherit it
    os.environ.pop("LOCPATH", None)
    os.environ["LC_ALL"] = "C.UTF-8"
    if language:
        os.environ["LOCPATH"] = os.path.join(profile, "locales")
        os.makedirs(os.environ["LOCPATH"], exist_ok=True)
        source = language.replace(".UTF-8", "")
        subprocess.run(["localedef", "-c", "-i", source, "-f", "UTF-8",
                        os.path.join(os.environ["LOCPATH"], language)],
                       check=False, capture_output=True)
        os.environ["LC_ALL"] = language
    # Skia paints on the CPU: on an X server with no GPU its GPU painting threads run on Mesa's
    # software rasteriser, which now and then crashed the web process (a general protection fault
    # in swrast_dri.so), failing a test for what no player's browser does.
    os.environ["WEBKIT_SKIA_ENABLE_CPU_RENDERING"] = "1"
    options = WebKitOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    for argument in arguments:
        options.add_argument(argument)
    options.page_load_strategy = load_strategy
    # WebKitWebDriver never closes a connection its client has closed, so a connection a command
    # (Selenium's default for it) costs the driver a file until it runs out at the soft limit and
    # stops answering: after about a thousand commands under a normal user's 1024. One kept-alive
    # connection serves all. The driver runs under that limit whoever runs the test, so that a
    # leak shows for root too, whose limit is often far higher.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(soft, USER_FILE_LIMIT), hard))
    try:
        driver = webdriver.WebKitGTK(
            executable_path=shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver",
            options=options, keep_alive=True)
    finally:
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))
    driver.set_window_size(*size)
    return driver


# Firefox has no driver packaged: puppeteer-core, as tests/web/package-lock.json pins it, drives
# Debian's firefox-esr over WebDriver BiDi, in a small Node process of the test's own.
FIREFOX_BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_bridge.js")
WEB_TOOLS = os.environ.get("DEVARARI_WEB_TOOLS") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "node_modules")


class BridgeError(RuntimeError):
    pass


class FirefoxElement:
    """An element found on the page, as the bridge holds it."""

    def __init__(self, driver, handle):
        self.driver = driver
        self.handle = handle

    def click(self):
        self.driver.ask("click", element=self.handle)

    def get_attribute(self, name):
        return self.driver.execute_script(
            "const e = arguments[0], n = arguments[1];"
            "return n in e && typeof e[n] !== 'function' ? e[n] : e.getAttribute(n)", self, name)

    def is_displayed(self):
        return self.driver.execute_script("return arguments[0].offsetParent !== null", self)

    @property
    def text(self):
        return self.driver.execute_script("return arguments[0].innerText", self)


class Firefox:
    """Firefox, through the bridge, with the part of Selenium's driver the tests use."""

    def __init__(self, profile, size, preferences=None, load_strategy="normal"):
        self.wait = load_strategy != "none"
        if not os.path.isdir(os.path.join(WEB_TOOLS, "puppeteer-core")):
            raise BridgeError(f"no puppeteer-core in {WEB_TOOLS}: scripts/install-deps.sh test "
                              "installs it")
        env = home_in(profile)
        self.stderr = open(os.path.join(profile, "bridge.log"), "w+", encoding="utf-8")
        # In a session of its own; puppeteer closes the browser when the bridge is ended by a
        # signal or its input ends.
        self.process = subprocess.Popen(
            ["/usr/bin/node", FIREFOX_BRIDGE, WEB_TOOLS, os.path.join(profile, "firefox"),
             str(size[0]), str(size[1]), json.dumps(preferences or {})], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=self.stderr, start_new_session=True, text=True, encoding="utf-8")
        self.next_id = 0
        self.ask("launch")

    def ask(self, action, **request):
        self.next_id += 1
        request.update(id=self.next_id, do=action)
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            self.stderr.seek(0)
            raise BridgeError(f"the Firefox bridge ended: {self.stderr.read()[-2000:]}")
        answer = json.loads(line)
        if "error" in answer:
            raise BridgeError(answer["error"])
        return answer["value"]

    def _arguments(self, args):
        return [{"element": a.handle} if isinstance(a, FirefoxElement) else
                self._arguments(a) if isinstance(a, (list, tuple)) else a for a in args]

    def execute_script(self, script, *args):
        return self.ask("run", script=script, args=self._arguments(args), **{"async": False})

    def execute_async_script(self, script, *args):
        return self.ask("run", script=script, args=self._arguments(args), **{"async": True})

    def _arriving(self, action, to=None, **request):
        """Runs a request that leaves the page, then waits for the page it goes to (at `to`,
        where given): another document than the one marked before, loaded, and not the blank
        one a browser shows on the way (puppeteer's own waits miss a page the back/forward
        cache gives back, which sends no load event)."""
        self.next_id += 1
        mark = f"step {self.next_id}"
        self.execute_script("window.steppedFrom = arguments[0]", mark)

        def arrived():
            try:
                return self.execute_script(
                    "return document.readyState === 'complete' && Boolean(document.body) &&"
                    " window.steppedFrom !== arguments[0] && location.href !== 'about:blank' &&"
                    " (!arguments[1] || location.href === arguments[1])", mark, to)
            except BridgeError:  # between the two pages
                return False
        self.ask(action, **request)
        if not eventually(arrived):
            raise BridgeError(f"{action} {request} went nowhere")

    def get(self, url):
        if self.wait:
            self._arriving("get", to=url, url=url, wait=False)
        else:
            self.ask("get", url=url, wait=False)

    def go(self, steps):
        """A step through the history, back (-1), forward (1) or a reload (0)."""
        self._arriving("go", steps=steps)

    def back(self):
        self.go(-1)

    def forward(self):
        self.go(1)

    def refresh(self):
        self.go(0)

    @property
    def title(self):
        return self.ask("title")

    def find_element(self, by, value):
        css = f"[id='{value}']" if by == "id" else value
        handle = self.ask("find", css=css)
        if handle is None:
            raise BridgeError(f"no element {by} {value}")
        return FirefoxElement(self, handle)

    def get_screenshot_as_png(self):
        return base64.b64decode(self.ask("screenshot"))

    def save_screenshot(self, name):
        with open(name, "wb") as out:
            out.write(self.get_screenshot_as_png())
        return True

    def set_window_size(self, width, height):
        self.ask("viewport", width=width, height=height)

    def get_log(self, _kind):
        return [{"level": "SEVERE", "message": m} for m in self.ask("log")]

    def keys(self, steps):
        """Keys as the keyboard sends them: [("press" | "down" | "up", key)]."""
        self.ask("keys", steps=steps)

    def mouse(self, x, y):
        self.ask("mouse", x=x, y=y)

    def select(self, element, value):
        self.ask("select", element=element.handle, value=value)

    def quit(self):
        try:
            if self.process.poll() is None:
                self.ask("quit")
        finally:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGTERM)  # the bridge closes the browser
                self.process.wait()
            self.process.stdout.close()
            self.stderr.close()


def firefox(profile, size=(1000, 800), preferences=None, load_strategy="normal",
            language=DESCRIBED_LANGUAGE):
    """Debian's firefox-esr, headless, with classic scroll bars, a profile folder of the
    caller's and more preferences of the caller's, its languages `language`, a comma list.
    With load_strategy "none" a page's load is not waited for."""
    preferences = {"intl.accept_languages": language, **(preferences or {})}
    return Firefox(profile, size, preferences, load_strategy)


ENGINES = {"chromium": chromium, "webkit": webkit, "firefox": firefox}


class Game:
    """One browser driver and the game's page in it, seen as the player sees it."""

    def __init__(self, driver, url):
        self.d = driver
        self.url = url

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def set_viewport(self, width, height):
        """Makes the page's viewport width x height CSS px, the window's frame around it, or as
        near as the window goes (MiniBrowser's is at least 447 px wide); returns its size.
        Chromium's headless window is at least 500 px wide: its viewport is emulated, with a
        mouse and its scroll bars as they are."""
        if hasattr(self.d, "execute_cdp_cmd"):
            emulate(self.d, width, height, 1, False)
        elif isinstance(self.d, Firefox):
            self.d.set_window_size(width, height)  # the viewport's
        else:
            # The window's frame, read while the window is at rest: just after a resize,
            # WebKitGTK gives the window's new size before the page's, and their difference
            # then is no frame (on a loaded machine it came out negative).
            frame = self.js("return [outerWidth - innerWidth, outerHeight - innerHeight]")
            self.d.set_window_size(width + max(0, frame[0]), height + max(0, frame[1]))
        size = lambda: self.js("return [innerWidth, innerHeight]")  # noqa: E731
        return eventually(lambda: size() == [width, height]) and [width, height] or size()

    def open(self, page=""):
        """Loads the page; true once the program has taken it over."""
        self.d.get(self.url + page)
        return eventually(lambda: self.js("return document.body?.dataset.ready === 'true'"))

    def shot_of(self, name):
        """A PNG of one element, cut from a screenshot of the page (WebKitGTK's driver takes
        element screenshots from the wrong place)."""
        rect = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.right, r.bottom].map(v => v * devicePixelRatio)", name)
        image = Image.open(io.BytesIO(self.d.get_screenshot_as_png()))
        out = io.BytesIO()
        image.crop(tuple(round(v) for v in rect)).save(out, "PNG")
        return out.getvalue()

    def keys(self, *pressed):
        if isinstance(self.d, Firefox):
            self.d.keys([("press", key) for keys in pressed for key in keys])
        else:
            ActionChains(self.d).send_keys(*pressed).perform()

    def shift_tab(self):
        if isinstance(self.d, Firefox):
            self.d.keys([("down", Keys.SHIFT), ("press", Keys.TAB), ("up", Keys.SHIFT)])
        else:
            ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def alt(self, letter):
        if isinstance(self.d, Firefox):
            self.d.keys([("down", Keys.ALT), ("press", letter), ("up", Keys.ALT)])
        else:
            ActionChains(self.d).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def press(self, element):
        """A press of the mouse on the middle of element as it is drawn, scrolled into view:
        where the page's layout and its drawing disagree, the press lands where the player aims.
        Returns the point pressed, in CSS px of the viewport."""
        x, y = self.js("arguments[0].scrollIntoView({block: 'center', inline: 'center'});"
                       "const r = arguments[0].getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", element)
        if isinstance(self.d, Firefox):
            self.d.mouse(x, y)
        else:
            actions = ActionBuilder(self.d)
            actions.pointer_action.move_to_location(round(x), round(y)).click()
            actions.perform()
        return x, y

    def tap(self, element):
        """A finger's tap on the middle of element."""
        actions = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    def shown_png(self, element):
        """A PNG of element as the screen shows it, cut from the page's screenshot: Chromium's
        own element screenshots leave out a scaling transform."""
        element_box = self.js(
            "arguments[0].scrollIntoView({block: 'center'});"
            "const r = arguments[0].getBoundingClientRect(), s = devicePixelRatio;"
            "return [r.left * s, r.top * s, r.right * s, r.bottom * s]", element)
        image = Image.open(io.BytesIO(self.d.get_screenshot_as_png()))
        out = io.BytesIO()
        image.crop(tuple(round(v) for v in element_box)).save(out, "PNG")
        return out.getvalue()

    def element(self, name):
        return self.d.find_element(By.ID, name)

    def css(self, selector):
        return self.d.find_element(By.CSS_SELECTOR, selector)

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def message(self):
        """The open message box's (title, text), or None."""
        return self.js(
            "const b = document.querySelector('dialog.message');"
            "return b && b.open ? [b.getAttribute('aria-label'), b.querySelector('p').textContent]"
            " : null")

    def board(self):
        """The lists' texts house by house, each house's in the described order of its rows,
        whatever the layout (the page holds them in tab order)."""
        return self.js(
            "return [...document.querySelectorAll('#FRM_Main select')].map(s => ["
            " Number(s.dataset.name.split('_')[1]), arguments[0].indexOf(s.dataset.name.split('_')[2]),"
            " s.selectedIndex < 0 ? '' : s.options[s.selectedIndex].value])"
            ".sort((a, b) => a[0] - b[0] || a[1] - b[1]).map(cell => cell[2])", ROWS)

    def caption(self):
        return self.element("CMD_Provera").text

    def houses(self, colours):
        """The colour word each house shows in the screenshot's pixels, "" for a black house
        and "?" for anything else: colours maps each word to its "#RRGGBB". A house that is
        out of the window, or under something drawn over it, is scrolled to the top of the
        window and looked at there."""
        where = ("const e = document.getElementById('PIC_Kuca_' + arguments[0]),"
                 " r = e.getBoundingClientRect(), s = devicePixelRatio;"
                 "const seen = [[r.left + 3, r.top + 3], [r.right - 3, r.bottom - 3]].every(([x, y]) =>"
                 " e.contains(document.elementFromPoint(x, y)));"
                 "return seen ? [r.left * s, r.top * s, r.right * s, r.bottom * s] : null")
        by_pixel = {tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)): w for w, c in colours.items()}
        shown = [None] * 5
        image = None
        for house in range(1, 6):
            rect = self.js(where, house)
            if rect is None:
                self.js("document.getElementById('PIC_Kuca_' + arguments[0])"
                        ".scrollIntoView({block: 'start'})", house)
                rect, image = self.js(where, house), None
            if image is None:
                image = Image.open(io.BytesIO(self.d.get_screenshot_as_png())).convert("RGB")
            if rect is None:
                shown[house - 1] = "?"  # covered even at the top
                continue
            shown[house - 1] = colour_in(image, rect, 2, by_pixel)
        return shown

    def strip(self, colours):
        """The colour word each house of the strip of houses shows in the screenshot's pixels,
        as houses() reads them, left to right; None where the page shows no strip. Each is read
        below its number."""
        rects = self.js(
            "const s = devicePixelRatio;"
            "return [...document.querySelectorAll('#FRM_Main .strip-house')]"
            ".filter(e => e.offsetParent !== null).map(e => e.getBoundingClientRect())"
            ".sort((a, b) => a.left - b.left)"
            ".map(r => [r.left * s, (r.top + 20) * s, r.right * s, r.bottom * s])")
        if not rects:
            return None
        by_pixel = {tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)): w for w, c in colours.items()}
        image = Image.open(io.BytesIO(self.d.get_screenshot_as_png())).convert("RGB")
        scale = self.js("return devicePixelRatio")
        # Its edge, rounded at the corners, left out.
        return [colour_in(image, rect, round(5 * scale), by_pixel) for rect in rects]

    def handled(self):
        """How many events the game has finished with since the page loaded, as the page says."""
        return int(self.js("return document.body?.dataset.handled || '0'"))

    def answer(self, action):
        """Runs action, which sends the game one event, then for each message box that opens
        while the game handles it: what it says and how the window stands behind it; closes it
        with Enter. Returns once the page says the game has finished with the event, so a
        message that did not come is one the game did not show."""
        before = self.handled()
        action()
        seen = []
        while True:
            state = eventually(lambda: self.js(
                "const b = document.querySelector('dialog.message');"
                "if (b && b.open) return 'message';"
                "return Number(document.body?.dataset.handled) > arguments[0] ? 'done' : null",
                before))
            if state == "done":
                return seen
            if state is None:
                raise RuntimeError("the game did not finish with the event, nor show a message")
            seen.append((self.message(), self.board(), self.caption(),
                         self.element("LBL_Provera").get_attribute("textContent")))
            self.keys(Keys.ENTER)
            eventually(lambda: self.message() is None)

    def pick(self, name, text):
        if isinstance(self.d, Firefox):
            self.d.select(self.element(name), text)
        else:
            Select(self.element(name)).select_by_value(text)

    def severe_console(self):
        """The console's errors since the last call (Chromium only keeps them until read)."""
        return [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]

    def quit(self):
        """Ends the browser and its driver; a driver that no longer answers is killed, where
        Selenium would leave it running once its shutdown request has timed out."""
        try:
            self.d.quit()
        except Exception:
            pass
        driver = getattr(getattr(self.d, "service", None), "process", None)
        if driver is not None and driver.poll() is None:
            driver.kill()
            driver.wait()

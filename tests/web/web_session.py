"""What every browser test of the game shares: a tally of checks, waits for conditions, a server
of the test's own on a free port, a screenshot's pixels, and one browser (Chromium, or WebKit
on an X server of the caller's) playing the game with real key presses and clicks."""
import functools
import http.server
import io
import os
import shutil
import sys
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions


class Tally:
    """Every check's outcome; a failed one is printed at once and the run goes on."""

    def __init__(self):
        self.checks = 0
        self.failures = []

    def check(self, what, got, expected):
        self.checks += 1
        if got != expected:
            self.failures.append(what)
            print(f"FAIL: {what}: got {got!r}, expected {expected!r}", file=sys.stderr)

    def finish(self):
        """Prints the closing line and exits with the outcome."""
        print(f"{self.checks} checks, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)


def eventually(condition, timeout=20.0):
    """Polls until condition() is true; returns its last value."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


# --- A server of the test's own, on a free port, that can be taken away -----------------------

class _Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A server of folder on 127.0.0.1 and a free port; its address is url_of(server)."""
    handler = functools.partial(_Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def url_of(server):
    return f"http://127.0.0.1:{server.server_address[1]}/"


def stop(server):
    server.shutdown()
    server.server_close()


# --- Pixels of a screenshot ---------------------------------------------------------------------

def png_pixels(data):
    """(width, height, rows of (r, g, b)) of a PNG."""
    image = Image.open(io.BytesIO(data)).convert("RGB")
    width, height = image.size
    flat = list(image.getdata())
    return width, height, [flat[y * width:(y + 1) * width] for y in range(height)]


def colours_inside(png, margin=2):
    """How often each colour occurs in a screenshot, its margin left out (anti-aliased edges)."""
    _, _, rows = png_pixels(png)
    counts = {}
    for row in rows[margin:-margin]:
        for pixel in row[margin:-margin]:
            counts[pixel] = counts.get(pixel, 0) + 1
    return counts


# --- The browser --------------------------------------------------------------------------------

def chromium(profile, scale=1, size=(1000, 800)):
    """Headless Chromium with a profile folder of the caller's."""
    options = Options()
    for argument in ("--headless=new", "--disable-gpu", f"--window-size={size[0]},{size[1]}",
                     f"--force-device-scale-factor={scale}",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     f"--user-data-dir={profile}"):
        options.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver), options=options)


# Debian's WebKitGTK browser for automation; WebKitWebDriver starts it on the caller's $DISPLAY.
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def webkit(profile, size=(1000, 800)):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on the X server in $DISPLAY, with its
    caches and settings in a profile folder of the caller's rather than the home folder."""
    for variable, folder in (("HOME", "home"), ("XDG_CACHE_HOME", "cache"),
                             ("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config")):
        os.makedirs(os.path.join(profile, folder), exist_ok=True)
        os.environ[variable] = os.path.join(profile, folder)  # the driver and browser inherit them
    options = WebKitOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    driver = webdriver.WebKitGTK(executable_path=shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver",
                                 options=options)
    driver.set_window_size(*size)
    return driver


ENGINES = {"chromium": chromium, "webkit": webkit}


class Game:
    """One browser driver and the game's page in it, seen as the player sees it."""

    def __init__(self, driver, url):
        self.d = driver
        self.url = url

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def open(self, page=""):
        """Loads the page; true once the program has taken it over."""
        self.d.get(self.url + page)
        return eventually(lambda: self.js("return document.body.dataset.ready === 'true'"))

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
        ActionChains(self.d).send_keys(*pressed).perform()

    def shift_tab(self):
        ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def alt(self, letter):
        ActionChains(self.d).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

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
        return self.js("return [...document.querySelectorAll('#FRM_Main select')].map("
                       "s => s.selectedIndex < 0 ? '' : s.options[s.selectedIndex].value)")

    def caption(self):
        return self.element("CMD_Provera").text

    def answer(self, action):
        """Runs action, then for each message box that opens: what it says and how the window
        stands behind it; closes it with Enter."""
        action()
        seen = []
        while eventually(self.message, timeout=2):
            seen.append((self.message(), self.board(), self.caption(),
                         self.element("LBL_Provera").get_attribute("textContent")))
            self.keys(Keys.ENTER)
            eventually(lambda: self.message() is None)
        return seen

    def pick(self, name, text):
        Select(self.element(name)).select_by_value(text)

    def severe_console(self):
        """The console's errors since the last call (Chromium only keeps them until read)."""
        return [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]

    def quit(self):
        try:
            self.d.quit()
        except Exception:
            pass

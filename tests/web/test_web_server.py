#!/usr/bin/python3
"""The project's web server as a client meets it, over raw sockets so that nothing is tidied on
the way: the page, its compressed copy by negotiation only, the document-only headers, how long
each answer may be kept (a year only for a content-named file that is there), and
short answers to what no browser of the game sends (other methods, control characters, very
long addresses, a request never finished, a connection left idle); a test that fails once its
server is up leaves no server running. Then scripts/web.sh in a build folder whose path holds a
space and a non-ASCII letter: it says the game is served only once it is, refuses a port already
taken, and fails with the server's reason when the server cannot start.

Usage: test_web_server.py SITE_DIR
"""
import base64
import hashlib
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from web_session import Tally, free_port, serve, stop

HERE = os.path.dirname(os.path.abspath(__file__))
WEB_SH = os.path.join(HERE, "..", "..", "scripts", "web.sh")
SITE = sys.argv[1]
HEADER_TIMEOUT = 5  # seconds the server gives a request's head, as web/Caddyfile sets it
IDLE_TIMEOUT = 30   # and a kept-alive connection between requests
SLACK = 10          # seconds past either before the test calls the connection left open

tally = Tally()
check = tally.check


def exchange(port, raw, timeout=20):
    """Sends raw bytes as one request and reads the answer to its end; (status, headers in
    lower case, body)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(raw)
        data = b""
        while chunk := s.recv(65536):
            data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("iso-8859-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return int(lines[0].split()[1]), headers, body


def get(port, target, method="GET", extra=""):
    return exchange(port, f"{method} {target} HTTP/1.1\r\nHost: 127.0.0.1\r\n{extra}"
                          "Connection: close\r\n\r\n".encode("iso-8859-1"))


def answers(port):
    try:
        return get(port, "/")[0] == 200
    except OSError:
        return False


def closed_within(sock, seconds):
    """Seconds until the server closed sock (reading only what it sends), or None if it was
    still open after seconds."""
    start = time.monotonic()
    sock.settimeout(seconds)
    try:
        while sock.recv(65536):
            pass
    except socket.timeout:
        return None
    except ConnectionResetError:
        pass
    return time.monotonic() - start


def served_files(site):
    names = []
    for folder, _, files in os.walk(site):
        names += [os.path.relpath(os.path.join(folder, f), site).replace(os.sep, "/") for f in files]
    return names


work = tempfile.mkdtemp(prefix="devarari-server-")
# A site folder as a player's might be named: the server must take its path whole.
root = os.path.join(work, "moj sajt", "igra-č")
shutil.copytree(SITE, root)
files = served_files(root)
font = next(f for f in files if f.endswith(".woff2"))
program = next(f for f in files if f.endswith(".wasm"))
server = None
try:
    server = serve(root)
    port = server.port

    # Opened first, checked last: a connection that asks once and then nothing more.
    idle = socket.create_connection(("127.0.0.1", port))
    idle.sendall(b"GET /manifest.webmanifest HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
    idle_closed = {}
    idle_watch = threading.Thread(target=lambda: idle_closed.setdefault(
        "after", closed_within(idle, IDLE_TIMEOUT + SLACK)))
    idle_watch.start()

    status, headers, body = get(port, "/")
    check("the page", (status, headers.get("content-type"), body.startswith(b"<!doctype html>")),
          (200, "text/html; charset=utf-8", True))
    check("the page's policy", "default-src 'self'" in headers.get("content-security-policy", ""),
          True)
    check("the page is revalidated", headers.get("cache-control"), "no-cache")
    # The script written into the page runs under the policy by the hash of its text.
    policy = headers.get("content-security-policy", "")
    allowed = re.search(r"script-src ([^;]*)", policy)
    inline = [f"'sha256-{base64.b64encode(hashlib.sha256(m.group(1)).digest()).decode()}'"
              for m in re.finditer(rb"<script>(.*?)</script>", body, re.S)]
    check("the page's own scripts are allowed by its policy",
          [h for h in inline if not allowed or h not in allowed.group(1).split()], [])
    check("the page has a script written into it", bool(inline), True)
    status, headers, _ = get(port, "/service-worker.js")
    check("the worker, with the policy it runs under",
          (status, "content-security-policy" in headers), (200, True))

    # A compressed copy goes out in place of its file, with the file's type, to a browser that
    # takes it; asked for by its own name, it is refused rather than sent as a typeless blob.
    for path, kind in (("/", "text/html; charset=utf-8"), (f"/{program}", "application/wasm")):
        status, headers, body = get(port, path, extra="Accept-Encoding: br, gzip\r\n")
        check(f"{path} to a browser that takes brotli",
              (status, headers.get("content-encoding"), headers.get("content-type"),
               headers.get("vary")), (200, "br", kind, "Accept-Encoding"))
    for copy in ("/index.html.br", "/index.html.gz", f"/{program}.br"):
        status, headers, _ = get(port, copy, extra="Accept-Encoding: br, gzip\r\n")
        check(f"{copy} asked for by name", status, 404)

    # Fonts and pictures go without what only documents act upon.
    status, headers, _ = get(port, f"/{font}")
    check("a font", (status, headers.get("content-type"), headers.get("x-content-type-options"),
                     headers.get("cache-control")),
          (200, "font/woff2", "nosniff", "public, max-age=31536000, immutable"))
    check("a font goes without the page's headers",
          [h for h in ("content-security-policy", "referrer-policy", "cross-origin-opener-policy")
           if h in headers], [])

    # How long a cache may keep each answer: a year only for a content-named file that is
    # there; an error, a missing content-named file above all, is kept by none (a browser that
    # kept that 404 would stay without the file once a deployment had been made whole).
    missing = program.replace(program.split(".")[-2], "0123456789")
    for target, kept in ((f"/{program}", (200, "public, max-age=31536000, immutable")),
                         (f"/{missing}", (404, "no-store")),
                         ("/fonts/gone.0123456789.woff2", (404, "no-store")),
                         ("/", (200, "no-cache")),
                         ("/service-worker.js", (200, "no-cache")),
                         ("/index.html.br", (404, "no-store"))):
        status, headers, _ = get(port, target)
        check(f"how long {target} is kept", (status, headers.get("cache-control")), kept)
    status, headers, _ = get(port, "/", "DELETE", "Content-Length: 0\r\n")
    check("a refused method is kept by no cache", (status, headers.get("cache-control")),
          (405, "no-store"))

    # What no browser of the game sends.
    for target in ("/%00", "/index.html%00.txt", "/%0a", "/" + "a" * 8192, "/" + "a" * 102400,
                   "/?" + "q" * 8192):
        status, headers, body = get(port, target)
        check(f"a request for {target[:24]!r} ({len(target)} characters)",
              (status in (400, 414), b"<!doctype" in body), (True, False))
    # Nothing outside the site's folder, however the way out is spelt.
    for target in ("/../../../../etc/passwd", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
                   "/..%2f..%2f..%2fetc%2fpasswd", "/fonts/../../../../etc/passwd"):
        status, _, body = get(port, target)
        check(f"a request for {target!r}", (status in (400, 404), b"root:" in body), (True, False))
    for method in ("POST", "PUT", "DELETE", "OPTIONS", "TRACE", "PATCH"):
        status, headers, body = get(port, "/", method, "Content-Length: 0\r\n")
        check(f"{method} /", (status, headers.get("allow"), b"<!doctype" in body),
              (405, "GET, HEAD", False))
    status, headers, body = get(port, "/", "HEAD")
    check("HEAD /", (status, headers.get("content-type"), body), (200, "text/html; charset=utf-8", b""))

    # A request's head never finished, and a connection that sends nothing at all: each closed
    # once the server's time for a head has passed.
    for what, sent in (("half a request", b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"),
                       ("a connection that sends nothing", b"")):
        with socket.create_connection(("127.0.0.1", port)) as s:
            s.sendall(sent)
            after = closed_within(s, HEADER_TIMEOUT + SLACK)
        check(f"{what} is closed by the server", after is not None, True)
    idle_watch.join()
    idle.close()
    check("an idle kept-alive connection is closed by the server",
          idle_closed.get("after") is not None, True)
finally:
    if server:
        stop(server)

# A test that fails once its server is up (its browser did not start, say) ends that server
# too: the server has a session of its own, so nothing else would.
failing = subprocess.run(
    ["/usr/bin/python3", "-c", "import os, sys\n"
     "sys.path.insert(0, sys.argv[1])\n"
     "from web_session import serve\n"
     "server = serve(sys.argv[2])\n"
     "print(server.port, server.process.pid, flush=True)\n"
     "raise RuntimeError('the browser did not start')\n", HERE, root],
    stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
try:
    port, pid = (int(word) for word in failing.stdout.split())
except ValueError:
    raise SystemExit(f"FAIL: the failing test's server did not start: {failing.stderr}")
check("a test that fails after starting its server fails", failing.returncode != 0, True)
if not check("and its server no longer answers", answers(port), False):
    os.killpg(pid, signal.SIGKILL)  # left running: ended here


# --- scripts/web.sh -----------------------------------------------------------------------------

def web_sh(build, *arguments, path=None, errors=subprocess.PIPE):
    """scripts/web.sh --no-install with its build in build, in a process group of its own."""
    env = dict(os.environ, WEB_BUILD_DIR=build)
    if path:
        env["PATH"] = path + os.pathsep + env["PATH"]
    return subprocess.Popen(["bash", WEB_SH, "--no-install", *arguments], env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=errors,
                            start_new_session=True, text=True, encoding="utf-8",
                            errors="replace")


def end(process):
    if process.poll() is None:
        os.killpg(process.pid, 15)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
            process.wait()


build = os.path.join(work, "moj build", "veb-č")
first = None
first_errors = open(os.path.join(work, "first web.sh's errors"), "w+", encoding="utf-8")
try:
    port = free_port()
    first = web_sh(build, str(port), errors=first_errors)
    # The line is read as it comes; at that moment the server must answer already.
    said, answered = None, None
    for line in first.stdout:
        if line.startswith("The game is served at"):
            said, answered = line.strip(), answers(port)
            break
    if said is None:
        first.wait()
        first_errors.seek(0)
        print(first_errors.read(), file=sys.stderr)
        raise SystemExit(f"FAIL: web.sh did not serve the game (status {first.returncode})")
    check("web.sh says where the game is served",
          said, f"The game is served at http://127.0.0.1:{port}/ (Ctrl+C stops it).")
    check("and the server answers there when it says so", answered, True)

    second = web_sh(build, str(port))
    out, err = second.communicate(timeout=600)
    check("a second web.sh on a taken port fails", second.returncode != 0, True)
    check("and says why", f"port {port}" in err and "another server has it" in err, True)
    check("and does not say it serves", "served at" in out, False)
    check("the first still serves", answers(port), True)

    # A server that cannot start: here one whose program fails as caddy does with a config it
    # refuses, saying why on its error output.
    fake = os.path.join(work, "caddy that fails")
    os.makedirs(fake)
    with open(os.path.join(fake, "caddy"), "w") as f:
        f.write("#!/bin/sh\necho 'Error: adapting config using caddyfile: the reason' >&2\nexit 1\n")
    os.chmod(os.path.join(fake, "caddy"), 0o755)
    third = web_sh(build, str(free_port()), path=fake)
    out, err = third.communicate(timeout=600)
    check("web.sh whose server cannot start fails", third.returncode != 0, True)
    check("with the server's reason", "the reason" in err, True)
    check("and does not say it serves", "served at" in out, False)
finally:
    if first:
        end(first)
    first_errors.close()
    shutil.rmtree(work, ignore_errors=True)

tally.finish()

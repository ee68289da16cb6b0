#!/usr/bin/python3
"""The suite where a new user may keep it: a copy of the checkout at a path with a space and a
letter beyond ASCII ("moj projekat/igra-č"), TMPDIR at such a folder too, in a Turkish locale
(whose "i" has a dotted capital, and whose ImageMagick finds no coder for "info:") and with
Python's output unbuffered (so that a helper writes its last newline on its own, after a reader
like head -n 1 may have gone). There the copy is configured and built, and CASES run: the tests
that pass the checkout's, the build's or TMPDIR's path to CMake, cpack, lintian, mount, strace,
Wine, Emscripten, caddy or Python, that parse what tools print, or that read the described game
through a pipe; together they cover each way a path, a locale or a pipe has broken a test. Then
C_CASES run again in the C locale, a system's where no locale is set up. Nothing
outside WORK_DIR is written but TMPDIR, made in the caller's own (the session's sockets go
in it, and a socket's path may not be longer than 107 bytes) and removed again at the end;
WORK_DIR is removed where every check passed.
Usage: test_any_place.py SOURCE_DIR WORK_DIR ALL_TESTS(ON|OFF)
"""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checks"))
from checks import Tally, remove_tree, say  # noqa: E402

source, work, all_tests = sys.argv[1], sys.argv[2], sys.argv[3]

# The tests run in the copy, each for what it takes: a path, a locale, a pipe.
CASES = [
    "test_install",         # cmake --install and cpack into TMPDIR, lintian under it
    "test_release_facts",   # the program's name in upper case, dpkg-deb and zcat
    "test_hardening",       # hardening-check and readelf, which speak the locale
    "test_install_deps",    # the set-up script by its path, sudo refused
    "test_build_inputs",    # ninja's quoted paths
    "test_play_only",       # mount, cd and cmake given the copy's and TMPDIR's folders
    "test_no_files",        # strace's escapes of TMPDIR; described.sh's first tab stop
    "test_no_display",      # the game's own reason, in any locale
    "test_picture_files",   # ImageMagick's coders, found by names it lowers in the locale
    "test_wayland",         # ImageMagick's info:, an access key lowered, TMPDIR's session
    "windows_cross_build",  # the Windows build configured with the copy's path, makensis
    "test_wine_installer",  # Wine with its prefix in the copy's build, the zip read by Python
    "web_build",            # scripts/web.sh, Emscripten and the site's tools given the copy's path
    "test_web_audit",       # caddy serving the copy's site, Java's checker, the tools' folder
    "test_web_server",      # scripts/web.sh serving from the copy
]
# And in the C locale, a system's where none is set up, whose character set is ASCII: the cases
# that give paths with letters beyond ASCII to a tool that reads file names in that character set.
C_CASES = [
    "test_wine_installer",  # Wine's prefix, its server's folder in TMPDIR and the programs it runs
]

tally = Tally()


def check(what, ok, detail=""):
    """A condition checked, with what to show where it does not hold; returns whether it does."""
    if not tally.check(what, ok, True):
        if detail:
            say(detail, error=True)
        return False
    return True


def stop():
    say(f"the copy is kept in {work}")
    tally.finish()


remove_tree(work)
checkout = os.path.join(work, "moj projekat", "igra-č")
temporary = tempfile.mkdtemp(prefix="privremeni fajlovi-ž ")
atexit.register(shutil.rmtree, temporary, ignore_errors=True)
locales = os.path.join(work, "locales")
os.makedirs(locales)


# The checkout as git and the user see it: no build trees (any folder holding a CMake cache,
# this test's own among them), no installed npm tools but the web audit's.
def left_out(folder, names):
    return {name for name in names
            if name in (".git", ".cache", "__pycache__")
            or os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))
            or os.path.join(folder, name) == work
            or (name == "node_modules" and folder != os.path.join(source, "tests", "web"))}


shutil.copytree(source, checkout, symlinks=True, ignore=left_out)
print(f"the checkout copied to {checkout}")

made = subprocess.run(["localedef", "-i", "tr_TR", "-f", "UTF-8",
                       os.path.join(locales, "tr_TR.UTF-8")], capture_output=True, text=True)
if not check("a Turkish locale compiled", os.path.isdir(os.path.join(locales, "tr_TR.UTF-8")),
             made.stdout + made.stderr):
    stop()
env = dict(os.environ, TMPDIR=temporary, LOCPATH=locales, LC_ALL="tr_TR.UTF-8",
           PYTHONUNBUFFERED="1")
capital = subprocess.run(["bash", "-c", 'word=i; echo "${word^^}"'], env=env, capture_output=True,
                         text=True).stdout.strip()
if not check("the locale is in effect (bash's capital of i)", capital == "İ", repr(capital)):
    stop()

# The described game's helper, read by the shell tests through pipes: where its reader has gone
# before it wrote all, it must not fail, nor complain.
reader, writer = os.pipe()
os.close(reader)
described = subprocess.run(["/usr/bin/python3", os.path.join(checkout, "tests", "described",
                                                             "described.py"),
                            "tab-order", "FRM_Main"], stdout=writer, stderr=subprocess.PIPE,
                           env=env, text=True)
os.close(writer)
check("described.py with its reader gone", described.returncode == 0 and not described.stderr,
      f"exit {described.returncode}, {described.stderr.strip()!r}")


def run(what, command, log, env=env):
    """Runs a command in the copy, its output into LOG; the last lines are shown if it fails.
    Returns whether it succeeded, and its output."""
    with open(os.path.join(work, log), "w") as out:
        done = subprocess.run(command, cwd=checkout, env=env, stdout=out,
                              stderr=subprocess.STDOUT)
    with open(os.path.join(work, log)) as out:
        text = out.read()
    ok = check(what, done.returncode == 0,
               f"exit {done.returncode}; the last lines:\n" + "\n".join(text.splitlines()[-40:]))
    return ok, text


build = os.path.join(checkout, "build")
jobs = str(max(2, (os.cpu_count() or 2) // 2))
configured, _ = run("configured", ["cmake", "-S", ".", "-B", build, "-G", "Ninja",
                                   "-DBUILD_TESTING=ON", f"-DDEVARARI_ALL_TESTS={all_tests}",
                                   "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], "configure.txt")
if not configured or not run("built", ["cmake", "--build", build, "--parallel", jobs],
                             "build.txt")[0]:
    stop()

# The cases this build has: a folder whose tools are missing, where that is allowed, has none.
listed = subprocess.run(["ctest", "--test-dir", build, "-N"], env=env, capture_output=True,
                        text=True).stdout
present = set(re.findall(r"Test +#\d+: (\S+)", listed))
cases = [name for name in CASES if name in present]
left = sorted(set(CASES) - set(cases))
if left:
    print("not in this build, for want of their tools: " + ", ".join(left))
check("some cases to run", bool(cases))


def run_cases(what, names, log, env=env):
    """Runs the cases NAMES of this build in the copy, and checks that each ran and passed."""
    names = [name for name in names if name in present]
    if not names:
        return
    _, output = run(f"{what} passed", ["ctest", "--test-dir", build, "--output-on-failure",
                                       "--parallel", jobs, "--timeout", "900",
                                       "-R", "^(" + "|".join(names) + ")$"], log, env)
    # Those they need run too (the Windows build before Wine's cases).
    failed = set(names) - set(re.findall(r"Test +#\d+: (\S+) \.+ +Passed", output))
    check(f"{what}: every one ran and passed", not failed, " ".join(sorted(failed)))


run_cases("the cases", cases, "ctest.txt")
run_cases("the cases in the C locale", C_CASES, "ctest-c.txt",
          {**{name: value for name, value in env.items() if name != "LOCPATH"}, "LC_ALL": "C"})

if tally.failures:
    stop()
remove_tree(work)
tally.finish()

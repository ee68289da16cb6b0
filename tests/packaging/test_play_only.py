#!/usr/bin/python3
"""A contributor's first build on a Debian 12 that has only the play packages.

Every installed package that neither the base system (priority required, or essential) nor the
play packages of scripts/install-deps.sh need, with all they depend on, is hidden: in a mount
namespace of this test's own, an overlay over /usr whites out each of their files, and /usr/local
too. There, the contributor's plain commands must configure and build the game, the configure
summary must name what is missing, and the logic tests must run. Nothing outside the namespace
changes. Usage: test_play_only.py SOURCE_DIR WORK_DIR
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checks"))
from checks import Tally, remove_tree  # noqa: E402

source, work = sys.argv[1], sys.argv[2]
tally = Tally()
check = tally.check


def query(fields):
    out = subprocess.run(["dpkg-query", "-W", "-f", fields], check=True, capture_output=True,
                         text=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def names(relations):
    """Each alternative named in a Depends-style field, without versions or architectures."""
    for alternative in re.split(r"[,|]", relations):
        m = re.match(r"\s*([^\s:(]+)", alternative)
        if m:
            yield m.group(1)


# Installed packages by name (a name may be installed for more than one architecture).
installed, relations, providers, roots = {}, {}, {}, set()
for full, status, priority, essential, provides, pre_depends, depends in query(
        "${binary:Package}\t${db:Status-Abbrev}\t${Priority}\t${Essential}\t${Provides}\t"
        "${Pre-Depends}\t${Depends}\n"):
    if not status.startswith("ii"):
        continue
    name = full.split(":")[0]
    installed.setdefault(name, []).append(full)
    relations.setdefault(name, []).extend(names(pre_depends + "," + depends))
    for virtual in names(provides):
        providers.setdefault(virtual, set()).add(name)
    if priority == "required" or essential == "yes":
        roots.add(name)

play = subprocess.run(["bash", f"{source}/scripts/install-deps.sh", "play", "--list"],
                      check=True, capture_output=True, text=True).stdout.split()
missing_play = [p for p in play if p not in installed]
check("play packages not installed", missing_play, [])

# What the base system and the play packages need: every alternative that is installed is kept.
kept, todo = set(), list(roots | set(play))
while todo:
    name = todo.pop()
    for candidate in [name, *providers.get(name, ())]:
        if candidate in installed and candidate not in kept:
            kept.add(candidate)
            todo.extend(relations.get(candidate, ()))
hidden = sorted(set(installed) - kept)
print(f"{len(kept)} packages kept, {len(hidden)} hidden")
check("test packages are among the hidden", "xvfb" in hidden and "libgif-dev" in hidden, True)

# The overlay's upper layer: a whiteout (a 0/0 character device) for every file and link the
# hidden packages own under /usr (Debian 12's /bin, /lib and /sbin are links into /usr).
remove_tree(work)
upper, scratch = f"{work}/upper", f"{work}/overlay-work"
os.makedirs(upper)
os.makedirs(scratch)
owned = subprocess.run(["dpkg-query", "-L", *[f for n in hidden for f in installed[n]]],
                       capture_output=True, text=True).stdout.splitlines()
merged = re.compile(r"^/(bin|sbin|lib|lib32|lib64|libx32)/")
whiteouts = {merged.sub(r"/usr/\1/", path) for path in owned}
whiteouts = {p for p in whiteouts if p.startswith("/usr/") and
             (os.path.islink(p) or (os.path.exists(p) and not os.path.isdir(p)))}
whiteouts |= {f"/usr/local/{entry}" for entry in os.listdir("/usr/local")}
for path in sorted(whiteouts):
    at = upper + path[len("/usr"):]
    try:
        os.makedirs(os.path.dirname(at), exist_ok=True)
    except (FileExistsError, NotADirectoryError):
        continue  # a folder that is hidden whole already
    if not os.path.lexists(at):
        os.mknod(at, 0o600 | 0o020000, os.makedev(0, 0))
print(f"{len(whiteouts)} files hidden")

# Inside the namespace: what is hidden is gone, then the contributor's commands. The folders
# come in the environment, each expanded as one argument whatever it holds; the overlay's
# options escape the characters mount and overlayfs give a meaning (a comma, a colon, a
# backslash) with a backslash.
build = f"{work}/build"
commands = r"""
set -e
mount -t overlay overlay -o "lowerdir=/usr,upperdir=$UPPER,workdir=$SCRATCH" /usr
for gone in /usr/include/gif_lib.h /usr/bin/Xvfb /usr/bin/xdotool /usr/bin/wine; do
    if [ -e "$gone" ]; then echo "still there: $gone"; exit 3; fi
done
cd "$SOURCE"
cmake -S . -B "$BUILD" -G Ninja
cmake --build "$BUILD"
ctest --test-dir "$BUILD" -L logic --no-tests=error --output-on-failure
"""


def option_path(path):
    return re.sub(r"([,:\\])", r"\\\1", path)


unshare = ["unshare", "--mount", "--propagation", "private"]
if os.geteuid() != 0:
    unshare.append("--map-root-user")
env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": work, "TMPDIR": work, "LANG": "C.UTF-8",
       "UPPER": option_path(upper), "SCRATCH": option_path(scratch), "SOURCE": source,
       "BUILD": build}
run = subprocess.run([*unshare, "/bin/sh", "-c", commands], env=env, capture_output=True,
                     text=True)
output = run.stdout + run.stderr
with open(f"{work}/output.txt", "w") as f:
    f.write(output)
if not check("configured, built and the logic tests passed: exit code", run.returncode, 0):
    print("the last lines:", *output.splitlines()[-30:], sep="\n")
summary = output[output.find("The following features have been disabled"):]
print(output[output.find("The following features have been enabled"):output.find("Configuring done")])
for what in ["picture generator", "tests/desktop", "tests/windows"]:
    check(f"the summary names {what} as missing", what in summary, True)
check("the game was built", os.access(f"{build}/main_window/DevarariDuri", os.X_OK), True)
logic = re.search(r"(\d+)% tests passed, 0 tests failed out of (\d+)", output)
check("logic tests ran: CTest's tally", bool(logic), True)

remove_tree(work)
tally.finish()

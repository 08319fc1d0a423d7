"""The README's command for a machine without a display: run as the README gives it, the viewer
opens its window on a virtual X server and keeps running; without xauth it cannot start; the
packages it needs are those that ./test.sh installs, and run.sh's hint gives the same command."""
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from Xlib import display as xdisplay

from vcr_session import has_client_size, top_level_window
from viewer_case import EXE_VARIABLE

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# How the README names the program, as built by ./run.sh.
README_PROGRAM = "build/viewer/bolvinet-vcr"
# How long the command runs before `timeout` ends it: far longer than the window takes to open
# on a busy machine, and a viewer that ends early would end well within it.
RUN_SECONDS = 8
# The status of `timeout` when the time ran out with the command still running.
TIMED_OUT = 124
# xvfb-run's status when xauth is not on PATH.
NO_XAUTH = 3
# Packages of Debian that the command needs: xvfb-run and Xvfb, and the xauth that xvfb-run
# calls (xvfb only recommends it).
NEEDED_PACKAGES = ("xvfb", "xauth")
# Names that would point the viewer at a display other than the virtual one.
DISPLAY_NAMES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")


def _read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as f:
        return f.read()


def readme_command():
    """The README's one headless command: the backticked text that starts with xvfb-run."""
    commands = set(re.findall(r"`(xvfb-run [^`]*)`", _read("README.md")))
    if len(commands) != 1:
        raise AssertionError(f"expected one xvfb-run command in README.md, found {commands}")
    return commands.pop()


def _descendants(pid):
    """The processes below `pid`, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                # The name in parentheses may hold spaces: the parent follows its last ")".
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue  # gone meanwhile
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        below = children.get(todo.pop(), [])
        found += below
        todo += below
    return found


def _environment_of(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            pairs = f.read().split(b"\0")
    except OSError:
        return {}
    return dict(p.decode(errors="replace").split("=", 1) for p in pairs if b"=" in p)


def _viewer_window(root_pid, exe):
    """Whether a viewer started below `root_pid` shows its window on the display that its
    environment names."""
    for pid in _descendants(root_pid):
        try:
            if os.path.realpath(f"/proc/{pid}/exe") != exe:
                continue
        except OSError:
            continue
        env = _environment_of(pid)
        if "DISPLAY" in env:
            return _shows_window(env["DISPLAY"], env.get("XAUTHORITY"))
    return False


def _shows_window(name, authority):
    # The client library reads the authority file's name from this process's environment.
    saved = os.environ.get("XAUTHORITY")
    try:
        if authority:
            os.environ["XAUTHORITY"] = authority
        x = xdisplay.Display(name)
    except Exception:
        return False  # not yet accepting, or gone
    finally:
        if saved is None:
            os.environ.pop("XAUTHORITY", None)
        else:
            os.environ["XAUTHORITY"] = saved
    try:
        return top_level_window(x, has_client_size) is not None
    except Exception:
        return False
    finally:
        x.close()


class HeadlessCommand(unittest.TestCase):
    def setUp(self):
        self.exe = os.environ[EXE_VARIABLE]
        self.command = readme_command()
        words = shlex.split(self.command)
        self.assertIn(README_PROGRAM, words, self.command)
        self.argv = [self.exe if w == README_PROGRAM else w for w in words]
        self.workdir = tempfile.mkdtemp(prefix="vcr-readme-")
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)
        runtime_dir = os.path.join(self.workdir, "xdg")
        os.mkdir(runtime_dir, 0o700)
        # A machine without a display. xvfb-run keeps its authority file under TMPDIR, and
        # leaves it there when `timeout` ends it.
        self.env = {k: v for k, v in os.environ.items() if k not in DISPLAY_NAMES}
        self.env.update(TMPDIR=self.workdir, XDG_RUNTIME_DIR=runtime_dir)

    def run_command(self, env, seconds, watch=None):
        """Runs the command under `timeout`; (status, stderr, what watch(pid) gave first)."""
        stderr_path = os.path.join(self.workdir, "stderr")
        with open(stderr_path, "wb") as stderr:
            # `timeout` puts itself at the head of a process group, and signals the whole group.
            process = subprocess.Popen(["timeout", str(seconds), *self.argv], env=env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=stderr)
        seen, deadline = None, time.monotonic() + seconds
        try:
            while watch and not seen and process.poll() is None and time.monotonic() < deadline:
                seen = watch(process.pid)
                time.sleep(0.1)
            status = process.wait(seconds + 20)
        finally:
            # Whatever outlived the command (a server, a viewer): none is left running.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            if process.poll() is None:
                process.kill()
                process.wait()
        with open(stderr_path, encoding="utf-8", errors="replace") as f:
            return status, f.read(), seen

    def test_runs_the_viewer(self):
        exe = os.path.realpath(self.exe)
        status, stderr, shown = self.run_command(self.env, RUN_SECONDS,
                                                 watch=lambda pid: _viewer_window(pid, exe))
        what = f"{self.command!r} ended with status {status}; stderr: {stderr!r}"
        self.assertTrue(shown, f"no 603x693 window seen: {what}")
        self.assertEqual(status, TIMED_OUT, f"ended before the timeout: {what}")
        self.assertEqual(stderr, "", what)

    def test_needs_xauth(self):
        """With every program on PATH but xauth, xvfb-run refuses to start."""
        tools = os.path.join(self.workdir, "bin")
        os.mkdir(tools)
        for folder in self.env.get("PATH", os.defpath).split(os.pathsep):
            if not os.path.isdir(folder):
                continue
            for name in os.listdir(folder):
                link = os.path.join(tools, name)
                if name != "xauth" and not os.path.lexists(link):
                    os.symlink(os.path.join(folder, name), link)
        self.assertTrue(os.path.lexists(os.path.join(tools, "xvfb-run")), "no xvfb-run on PATH")
        status, stderr, _ = self.run_command(dict(self.env, PATH=tools), seconds=20)
        self.assertEqual((status, stderr.strip()),
                         (NO_XAUTH, "xvfb-run: error: xauth command not found"))


class CommandAgrees(unittest.TestCase):
    def test_install_list_has_its_packages(self):
        script = _read("scripts/install-deps.sh")
        tests_block = re.search(r'--tests \]; then\s*packages\+=\((.*?)\)', script, re.S)
        self.assertIsNotNone(tests_block, "no --tests package list in scripts/install-deps.sh")
        listed = tests_block.group(1).split()
        self.assertEqual([p for p in NEEDED_PACKAGES if p not in listed], [])

    def test_run_sh_hint_is_the_same(self):
        self.assertIn(f"  {readme_command()}\"", _read("run.sh"))

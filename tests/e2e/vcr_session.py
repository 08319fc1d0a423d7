"""The viewer under test: its own Xvfb server, the program in it, real input, screenshots
and a count of the window's repaints."""
import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay, protocol
from Xlib.ext import damage

from screen_image import from_zpixmap
from window_layout import CLIENT_SIZE

SCREEN_SIZE = (800, 760)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child before exec: if the test process dies, even by SIGKILL from a
    # test timeout, the kernel ends the child too, so no server or viewer is left behind.
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_until(condition, timeout, interval=0.02):
    """The first true result of condition(), or the last false one after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


class StartError(RuntimeError):
    pass


def _stop(process, grace):
    if process is None or process.poll() is not None:
        return
    if grace:
        process.terminate()
        try:
            process.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()


def _read_line(fd, timeout):
    # The server writes the number and its newline separately, and ends itself when the
    # newline finds the pipe closed: read up to the newline before closing.
    data, deadline = b"", time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return ""
        chunk = os.read(fd, 16)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


def start_xvfb(log):
    """An Xvfb server on a display number that it picks itself; (process, ":N")."""
    read_end, write_end = os.pipe()
    width, height = SCREEN_SIZE
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", "-dpi", "96", "-s", "0"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=log,
        preexec_fn=_die_with_parent)
    os.close(write_end)
    try:
        number = _read_line(read_end, timeout=10)
    finally:
        os.close(read_end)
    if not number:
        _stop(server, grace=0)
        raise StartError("Xvfb gave no display number within 10 s")
    return server, ":" + number


def _connect(display_name):
    try:
        return xdisplay.Display(display_name)
    except Exception:
        return None


class _Started:
    """A context manager that starts in _start(); if that fails, __exit__ cleans up at once."""

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self


class XServer(_Started):
    """A fresh Xvfb server, a connection to it, and the environment for a program on it; its
    files go in `workdir`. Use as a context manager: leaving it ends the server."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.process = self.display = self.x = self.env = None

    def __exit__(self, *exc):
        # Asked to end, the server also removes its socket file.
        _stop(self.process, grace=2)
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass  # the server is gone already
        return False

    def _start(self, attempts=3):
        self._start_server(attempts)
        # A key held down for long repeats: a busy machine can delay the release of a key
        # that xdotool sends that long.
        self.x.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.x.sync()
        runtime_dir = os.path.join(self.workdir, "xdg")
        os.mkdir(runtime_dir, 0o700)
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=runtime_dir,
                        QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def _start_server(self, attempts):
        with open(os.path.join(self.workdir, "xvfb.log"), "wb") as log:
            for _ in range(attempts):
                self.process, self.display = start_xvfb(log)
                self.x = wait_until(lambda: _connect(self.display), 3, 0.05)
                if self.x and self.process.poll() is None:
                    return
                _stop(self.process, grace=2)
        raise StartError(f"could not connect to a new Xvfb in {attempts} attempts")


def top_level_window(x, wanted):
    """The first viewable top-level window for which wanted(window) holds, or None."""
    for window in x.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state == X.IsViewable and wanted(window):
                return window
        except Exception:
            continue  # gone meanwhile
    return None


def has_client_size(window):
    geometry = window.get_geometry()
    return (geometry.width, geometry.height) == CLIENT_SIZE


def xdotool(env, *args):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True, stdout=subprocess.DEVNULL)


def ask_to_close(x, window):
    """Asks the window to close, as the close button of a window frame does."""
    protocols = x.intern_atom("WM_PROTOCOLS")
    delete = x.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    x.flush()


class Session(_Started):
    """One run of the viewer in a fresh X server. Use as a context manager: leaving it ends
    the viewer and the server whatever happened. `environment` changes the viewer's
    environment from the server's: a name given None is removed. `show_timeout` is how many
    seconds the window may take to appear (far more under valgrind)."""

    def __init__(self, exe, arguments=(), environment=None, show_timeout=10):
        self.exe, self.arguments = exe, list(arguments)
        self.environment = environment or {}
        self.show_timeout = show_timeout
        self.workdir = tempfile.mkdtemp(prefix="vcr-e2e-")
        self.server = XServer(self.workdir)
        self.program = self.x = self.window = None
        self.origin = self.size = None  # of the client area on the screen
        self._repaints = 0

    def __exit__(self, *exc):
        _stop(self.program, grace=0)
        self.server.__exit__(None, None, None)
        shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def _start(self):
        self.server.__enter__()
        self.x, self.display, self.env = self.server.x, self.server.display, self.server.env
        self.env = {k: v for k, v in {**self.env, **self.environment}.items() if v is not None}
        self.log_path = os.path.join(self.workdir, "viewer.log")
        with open(self.log_path, "wb") as log:
            self.program = subprocess.Popen([self.exe, *self.arguments], env=self.env,
                                            stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        self.window = wait_until(self._find_window, self.show_timeout, 0.05)
        if not self.window:
            raise StartError(f"no 603x693 window appeared within {self.show_timeout} s"
                             + self._exit_note())
        geometry = self.window.get_geometry()
        position = self.window.translate_coords(self.x.screen().root, 0, 0)
        self.origin = (-position.x, -position.y)
        self.size = (geometry.width, geometry.height)
        self._count_repaints()

    def _find_window(self):
        # Qt makes a few helper windows too (one of them 3 x 3 with the same name):
        # the viewer's window is the mapped top-level one of the client area's size.
        return top_level_window(self.x, has_client_size)

    def _exit_note(self):
        if self.program.poll() is None:
            return ""
        return f"; the viewer ended with status {self.program.returncode}: {self.log().strip()}"

    def log(self):
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    # Repaints: every loop pass repaints the picture, the same frame or the next, so the
    # count tells how many passes the viewer made, however busy the machine is.

    def _count_repaints(self):
        self.x.damage_query_version()
        self.window.damage_create(damage.DamageReportRawRectangles)
        self._damage_event = self.x.extension_event.DamageNotify

    def repaints(self):
        """How many repaints of the window the server has reported so far."""
        self._read_repaints(None)
        return self._repaints

    def _read_repaints(self, serial):
        """Counts the repaints reported; returns how many of them the server made after it
        began our request `serial` (an event carries the serial of our last request begun)."""
        later = 0
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == self._damage_event:
                self._repaints += 1
                later += serial is not None and (event.sequence_number - serial) % 65536 < 32768
        return later

    # Input, through the XTEST extension as a user's keyboard and mouse would give it.

    def xdotool(self, *args):
        xdotool(self.env, *args)

    def focus(self):
        # Without a window manager the focus follows the pointer; set it explicitly.
        self.xdotool("windowfocus", "--sync", self.window.id)

    def key(self, *names):
        self.xdotool("key", "--delay", 20, *names)

    def move(self, x, y):
        """Moves the pointer to client pixel (x, y)."""
        self.xdotool("mousemove", "--sync", self.origin[0] + x, self.origin[1] + y)

    def click(self):
        self.xdotool("click", 1)

    def double_click(self):
        self.xdotool("click", "--repeat", 2, "--delay", 50, 1)

    def close_window(self):
        ask_to_close(self.x, self.window)

    def wait_exit(self, timeout):
        """The viewer's exit status, or None if it still runs after `timeout` seconds."""
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    # What the window shows.

    def screenshot(self):
        """The client area as the screen shows it, pixel for pixel (the request that
        `xwd -root` makes, for the client area alone), and how many repaints came before it."""
        shot = self.x.screen().root.get_image(*self.origin, *self.size, X.ZPixmap, 0xFFFFFFFF)
        # The reply comes after every event of a repaint made before the image.
        later = self._read_repaints(shot._serial)
        return self._image(shot), self._repaints - later

    def _image(self, shot):
        info = self.x.display.info
        pixel_format = next(f for f in info.pixmap_formats if f.depth == shot.depth)
        bits, pad = pixel_format.bits_per_pixel, pixel_format.scanline_pad
        width, height = self.size
        bytes_per_line = (width * bits + pad - 1) // pad * pad // 8
        return from_zpixmap(shot.data, width, height, bits, bytes_per_line,
                            info.image_byte_order == X.LSBFirst)

    def window_names(self):
        """The caption as the window gives it to window managers: {property: text or None}."""
        return {"WM_NAME": self._text_property(Xatom.WM_NAME, X.AnyPropertyType, "latin-1"),
                "_NET_WM_NAME": self._text_property(self.x.intern_atom("_NET_WM_NAME"),
                                                    self.x.intern_atom("UTF8_STRING"), "utf-8")}

    def _text_property(self, name, kind, encoding):
        value = self.window.get_full_property(name, kind)
        return None if value is None else bytes(value.value).decode(encoding)

    def size_hints(self):
        return self.window.get_wm_normal_hints()

    def screen_size(self):
        screen = self.x.screen()
        return screen.width_in_pixels, screen.height_in_pixels

"""A private X desktop for driving the real program: Xvfb, openbox, a German keyboard,
real key and mouse events through xdotool (XTest), screenshots, and a watcher for the bell.

Everything started here is ended by its process id; every wait has a deadline and polls
for a condition instead of sleeping for a fixed time.
"""

import ctypes
import ctypes.util
import errno
import fcntl
import os
import select
import shutil
import signal
import subprocess
import threading
import time

# Display numbers of this suite; manual sessions use lower ones.
DISPLAY_RANGE = range(120, 161)
POLL = 0.05


class Failure(AssertionError):
    pass


def wait_until(what, condition, timeout=30.0):
    """Polls condition() until it returns something true; that value is returned."""
    began = time.monotonic()
    deadline = began + timeout
    while True:
        value = condition()
        if value:
            if time.monotonic() - began > 2:
                print(f"  waited {time.monotonic() - began:.1f} s for {what}", flush=True)
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


def end_process(proc, timeout=5.0):
    """Ends a child by its process id: SIGTERM, then SIGKILL; always reaps it."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout)


def _xprop_string(value):
    """A quoted string as xprop prints it in the C locale: octal escapes for bytes outside
    ASCII, backslash before quotes and backslashes; the bytes are UTF-8."""
    raw, i, s = bytearray(), 0, value.strip()[1:-1]
    while i < len(s):
        if s[i] == "\\" and i + 3 < len(s) and s[i + 1:i + 4].isdigit():
            raw.append(int(s[i + 1:i + 4], 8))
            i += 4
        elif s[i] == "\\" and i + 1 < len(s):
            raw += s[i + 1].encode()
            i += 2
        else:
            raw += s[i].encode()
            i += 1
    return raw.decode("utf-8", "replace")


class Screenshot:
    """The whole screen as 24-bit RGB pixels."""

    def __init__(self, width, height, data, path):
        self.width, self.height, self.data, self.path = width, height, data, path

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        i = y * self.width * 3
        return [tuple(self.data[i + 3 * x:i + 3 * x + 3]) for x in range(x0, x1)]

    def column(self, x, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        return [self.pixel(x, y) for y in range(y0, y1)]

    def region_bytes(self, x, y, w, h):
        return b"".join(self.data[((y + r) * self.width + x) * 3:((y + r) * self.width + x + w) * 3]
                        for r in range(h))


def _parse_ppm(blob):
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not blob[pos:pos + 1].isspace():
            pos += 1
        fields.append(blob[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("unexpected screenshot format")
    return int(fields[1]), int(fields[2]), blob[pos + 1:]


class BellWatcher:
    """Counts the bells rung on the display (XKB bell notifications, which the server sends
    for every core Bell request, audible or not)."""

    XkbUseCoreKbd = 0x0100
    XkbBellNotifyMask = 1 << 8
    XkbBellNotify = 8

    def __init__(self, display):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self._x = x = ctypes.CDLL(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XPending", "XConnectionNumber", "XCloseDisplay", "XFlush"):
            getattr(x, f).argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        self._dpy = x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise Failure(f"cannot open display {display} for the bell watcher")
        opcode, base, error = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not x.XkbQueryExtension(self._dpy, ctypes.byref(opcode), ctypes.byref(base), ctypes.byref(error),
                                   ctypes.byref(major), ctypes.byref(minor)):
            raise Failure("the X server has no XKB extension")
        self._event_base = base.value
        x.XkbSelectEvents(self._dpy, self.XkbUseCoreKbd, self.XkbBellNotifyMask, self.XkbBellNotifyMask)
        x.XFlush(self._dpy)
        self._count = 0
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        fd = self._x.XConnectionNumber(self._dpy)
        event = ctypes.create_string_buffer(192)
        while not self._stop:
            select.select([fd], [], [], 0.05)
            while self._x.XPending(self._dpy):
                self._x.XNextEvent(self._dpy, event)
                kind = int.from_bytes(event.raw[0:4], "little", signed=True)
                xkb_type = int.from_bytes(event.raw[40:44], "little", signed=True)
                if kind == self._event_base and xkb_type == self.XkbBellNotify:
                    with self._lock:
                        self._count += 1

    @property
    def count(self):
        with self._lock:
            return self._count

    def close(self):
        self._stop = True
        self._thread.join(2)
        self._x.XCloseDisplay(self._dpy)


class Desktop:
    """Xvfb on a free display of the suite's range, the German layout, openbox."""

    def __init__(self, workdir, width=1600, height=1200):
        self.workdir = workdir
        self.width, self.height = width, height
        self.xvfb = self.wm = None
        self._lock_file = None
        self.display = None
        self.bells = None
        self._shots = 0
        for tool in ("Xvfb", "openbox", "xdotool", "setxkbmap", "xdpyinfo", "xprop", "xwininfo", "import",
                     "convert"):
            if not shutil.which(tool):
                raise Failure(f"{tool} is missing: run scripts/setup-debian.sh")

    # --- start and stop ---------------------------------------------------------------
    def start(self):
        for n in DISPLAY_RANGE:
            if self._try_display(n):
                break
        else:
            raise Failure(f"no free display in :{DISPLAY_RANGE.start}-:{DISPLAY_RANGE.stop - 1}")
        self.env = {"DISPLAY": self.display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        self._run(["setxkbmap", "de"])
        self.wm = subprocess.Popen(["openbox"], env=self._tool_env(), stdout=self._log("openbox"),
                                   stderr=subprocess.STDOUT, start_new_session=True)
        wait_until("openbox", self._wm_ready)
        self.bells = BellWatcher(self.display)

    def _try_display(self, n):
        # Our own lock first, so two tests of this suite never race for one number;
        # the X server's own lock file then tells whether anybody else has it.
        lock = open(f"/tmp/kwb-e2e-display-{n}.lock", "w")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError as e:
            lock.close()
            if e.errno in (errno.EAGAIN, errno.EACCES):
                return False
            raise
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            if self._x_lock_alive(n):
                lock.close()
                return False
        display = f":{n}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{self.width}x{self.height}x24",
                                 "-nolisten", "tcp", "-noreset"],
                                stdout=self._log("xvfb"), stderr=subprocess.STDOUT, start_new_session=True)

        def ready():
            if xvfb.poll() is not None:
                return "gone"
            ok = subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL).returncode == 0
            return ok and xvfb.poll() is None

        try:
            state = wait_until(f"Xvfb on {display}", ready, timeout=10)
        except Failure:
            end_process(xvfb)
            lock.close()
            raise
        if state == "gone":
            lock.close()
            return False
        self.xvfb, self._lock_file, self.display = xvfb, lock, display
        return True

    @staticmethod
    def _x_lock_alive(n):
        try:
            with open(f"/tmp/.X{n}-lock") as f:
                pid = int(f.read().strip())
            os.kill(pid, 0)
            return True
        except (OSError, ValueError):
            return False

    def _wm_ready(self):
        out = self._query(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
        if "window id" not in out:
            return False
        wid = out.split()[-1]
        return "Openbox" in self._query(["xprop", "-id", wid, "_NET_WM_NAME"])

    def stop(self):
        if self.bells:
            self.bells.close()
            self.bells = None
        end_process(self.wm)
        end_process(self.xvfb)
        if self._lock_file:
            self._lock_file.close()
            self._lock_file = None

    # --- tools ------------------------------------------------------------------------
    def _log(self, name):
        return open(os.path.join(self.workdir, f"{name}.log"), "ab")

    def _tool_env(self):
        # xdotool reads the text to type in the locale's encoding.
        return dict(self.env, LC_ALL="C.UTF-8")

    def _run(self, args, check=True):
        r = subprocess.run(args, env=self._tool_env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           text=True, timeout=20)
        if check and r.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {r.stderr.strip()}")
        return r.stdout

    def _query(self, args):
        """A query that may fail harmlessly (a window closing between list and look-up)."""
        r = subprocess.run(args, env=self._tool_env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           text=True, timeout=20)
        return r.stdout if r.returncode == 0 else ""

    # --- windows ----------------------------------------------------------------------
    def windows(self, pid=None):
        """The managed, mapped windows (openbox's client list) as dicts: id, title, type,
        pid, transient_for, geometry (x, y, w, h)."""
        out = self._query(["xprop", "-root", "_NET_CLIENT_LIST"])
        if "#" not in out:
            return []
        ids = [w.strip() for w in out.split("#", 1)[1].split(",") if w.strip()]
        found = []
        for wid in ids:
            props = self._query(["xprop", "-id", wid, "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
                                 "WM_TRANSIENT_FOR", "_NET_WM_STATE"])
            if not props:
                continue
            info = {"id": int(wid, 16), "title": None, "pid": None, "type": "", "transient_for": None,
                    "state": ""}
            for line in props.splitlines():
                if line.startswith("_NET_WM_NAME") and "=" in line:
                    value = line.split("=", 1)[1].strip()
                    info["title"] = _xprop_string(value)
                elif line.startswith("_NET_WM_PID") and "=" in line:
                    info["pid"] = int(line.split("=", 1)[1])
                elif line.startswith("_NET_WM_WINDOW_TYPE") and "=" in line:
                    info["type"] = line.split("=", 1)[1].strip()
                elif line.startswith("WM_TRANSIENT_FOR") and "#" in line:
                    info["transient_for"] = int(line.split("#", 1)[1].strip(), 16)
                elif line.startswith("_NET_WM_STATE") and "=" in line:
                    info["state"] = line.split("=", 1)[1].strip()
            if pid is not None and info["pid"] != pid:
                continue
            found.append(info)
        return found

    def popup_windows(self):
        """The mapped override-redirect windows (Qt's menus) as (id, x, y, w, h), top-most last."""
        out = subprocess.run(["xwininfo", "-root", "-children"], env=self._tool_env(), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, timeout=20).stdout
        found = []
        for line in out.splitlines():
            line = line.strip()
            if not line.startswith("0x"):
                continue
            wid = int(line.split()[0], 16)
            info = self._query(["xwininfo", "-id", str(wid)])
            if "Override Redirect State: yes" not in info or "IsViewable" not in info:
                continue
            geo = self.geometry(wid)
            if geo and geo[2] > 40 and geo[3] > 20:
                found.append((wid,) + geo)
        return found

    def wm_class(self, wid):
        """The window's WM_CLASS as (instance, class); None when it has none."""
        out = self._query(["xprop", "-id", str(wid), "WM_CLASS"])
        if "=" not in out:
            return None
        parts = [_xprop_string(v) for v in out.split("=", 1)[1].split(",")]
        return tuple(parts) if len(parts) == 2 else None

    def geometry(self, wid):
        """The window's client area on the screen (x, y, width, height), frame excluded."""
        out = self._query(["xwininfo", "-id", str(wid)])
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except (KeyError, ValueError):
            return None

    def wait_window(self, what, pid, match, timeout=30.0):
        """The first window of pid for which match(info) holds."""
        def find():
            for w in self.windows(pid):
                if match(w):
                    return w
            return None
        return wait_until(what, find, timeout)

    def wait_no_window(self, what, pid, match, timeout=30.0):
        wait_until(what, lambda: not any(match(w) for w in self.windows(pid)), timeout)

    def activate(self, wid):
        # Polled: activation can fail while the window is still being mapped.
        def go():
            self._query(["xdotool", "windowactivate", "--sync", str(wid)])
            return self.active_window() == wid
        wait_until(f"window {wid:#x} active", go, timeout=10)

    def active_window(self):
        out = self._query(["xdotool", "getactivewindow"])
        return int(out) if out.strip() else None

    # --- input ------------------------------------------------------------------------
    def key(self, *keys):
        self._run(["xdotool", "key", "--delay", "30"] + list(keys))

    def type(self, text):
        """Types text; a line break is the Return key (xdotool would send Linefeed)."""
        for n, line in enumerate(text.split("\n")):
            if n:
                self.key("Return")
            if line:
                self._run(["xdotool", "type", "--delay", "15", "--", line])

    def click(self, x, y, button=1):
        self._run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    # --- pictures ---------------------------------------------------------------------
    def screenshot(self, name, keep=True):
        """The screen's pixels; kept as a numbered PNG in the work folder for looking at,
        unless it is one of many taken while polling."""
        blob = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, timeout=30).stdout
        path = None
        if keep:
            self._shots += 1
            path = os.path.join(self.workdir, f"{self._shots:02d}-{name}.png")
            subprocess.run(["convert", "ppm:-", path], input=blob, check=True, timeout=30)
        w, h, data = _parse_ppm(blob)
        return Screenshot(w, h, data, path)

    def find_colour(self, shot, colour, step=2):
        """The bounding box (x0, y0, x1, y1) of the pixels of one colour (rows sampled every
        step pixels), or None."""
        pattern = bytes(colour)
        stride = shot.width * 3
        xs, ys = [], []
        for y in range(0, shot.height, step):
            start, end = y * stride, (y + 1) * stride
            i = shot.data.find(pattern, start, end)
            while i >= 0 and (i - start) % 3:
                i = shot.data.find(pattern, i + 1, end)
            if i < 0:
                continue
            j = shot.data.rfind(pattern, start, end)
            while j >= 0 and (j - start) % 3:
                j = shot.data.rfind(pattern, start, j + 2)
            xs += [(i - start) // 3, (j - start) // 3]
            ys.append(y)
        if not ys:
            return None
        return min(xs), min(ys), max(xs), max(ys)

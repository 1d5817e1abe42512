"""A scenario's session: its own desktop, registry, home and XDG folders, the program's runs,
the file tool, and the sheet on the screen measured through the tinted box being edited."""

import os
import shutil
import subprocess

from desktop import Desktop, Failure, wait_until
from scenario_program import APP, SAVE_DIALOG, START_DIALOG, Program

CURRENT_FIELD = (222, 255, 209)   # the tint of the box being edited


class Session:
    def __init__(self, args):
        self.program, self.aeftool = os.path.abspath(args.program), os.path.abspath(args.aeftool)
        self.workdir = os.path.abspath(args.workdir)
        shutil.rmtree(self.workdir, ignore_errors=True)
        self.home = os.path.join(self.workdir, "home")
        self.registry = os.path.join(self.workdir, "registry")
        self.docs = os.path.join(self.workdir, "akten")
        self.runtime = os.path.join(self.workdir, "runtime")
        for d in (self.home, self.registry, self.docs):
            os.makedirs(d)
        os.makedirs(self.runtime, mode=0o700)
        self.runs = 0
        self.programs = []
        self.desktop = Desktop(self.workdir)
        self._mapping = None

    def program_env(self):
        env = dict(self.desktop.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "KWB_REGISTRY_DIR": self.registry,
            # No session bus and no accessibility bridge: nothing outside this desktop.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.runtime, "no-bus"),
            "NO_AT_BRIDGE": "1",
        })
        for sanitizer in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if sanitizer in os.environ:
                env[sanitizer] = os.environ[sanitizer]
        return env

    def recovery_folder(self):
        """Where the program keeps copies of typed work that is not saved yet."""
        return os.path.join(self.home, ".local", "share", "Tarvola-Dozave", "recovery")

    def recovery_files(self):
        try:
            return sorted(os.listdir(self.recovery_folder()))
        except FileNotFoundError:
            return []

    def start(self, *args, splash=False):
        if not splash:
            self.tool("profile", "Settings", "SplashScreen", "0", registry=self.registry)
        p = Program(self, args)
        self.programs.append(p)
        return p

    def close(self):
        for p in self.programs:
            p.stop()
        self.desktop.stop()

    # --- documents --------------------------------------------------------------------
    def new_document(self):
        """The program started without a file and the start dialog's 0737/0738: a new
        document in the main window, which has the focus."""
        p = self.start()
        start = p.dialog(START_DIALOG)
        p.focus(start)
        self.desktop.key("Return")                  # the 0737/0738 button has the focus
        p.gone(start)
        main = p.main_window()
        wait_until("a new document", lambda: (p.title() or "").startswith(APP + " - "))
        p.focus(main)
        return p

    def open_document(self, path, splash=False):
        """The program started with a file on the command line: its main window, focused,
        once the title names the file."""
        p = self.start(path, splash=splash)
        main = p.main_window()
        p.wait_title(f"{APP} - {os.path.basename(path)}")
        p.focus(main)
        return p, main

    def type_file_name(self, p, dialog, path):
        """A path typed over the name field of a file dialog, then Return."""
        p.focus(dialog)
        self.desktop.key("ctrl+a")
        self.desktop.type(path)
        self.desktop.key("Return")

    def save_as(self, p, path):
        """Ctrl+S on a document without a file: the save dialog, the path typed, the file
        written and the dialog gone."""
        self.desktop.key("ctrl+s")
        save = p.dialog(SAVE_DIALOG)
        self.type_file_name(p, save, path)
        self.wait_file(path)
        p.gone(save)

    def edit_box(self, field, text=None, shot="opened"):
        """The editor clicked into box `field` of the sheet shown; `text`, if given, typed
        after what the box holds."""
        self.map_sheet(shot)
        self.click_box(field)
        self.wait_editing(field)
        if text is not None:
            self.desktop.key("End")
            self.desktop.type(text)

    # --- files ------------------------------------------------------------------------
    def tool(self, *args, registry=None):
        env = {"PATH": os.environ.get("PATH", ""), "KWB_REGISTRY_DIR": registry or os.path.join(self.workdir, "tool-registry"),
               "HOME": self.home, "LC_ALL": "de_DE.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
        r = subprocess.run([self.aeftool] + list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=30)
        if r.returncode != 0:
            raise Failure(f"aeftool {' '.join(args)}: {r.stderr.decode(errors='replace').strip()}")
        return r.stdout.decode("utf-8")

    def write_aef(self, name, boxes=None):
        path = os.path.join(self.docs, name)
        self.tool("write", path, "0", *[f"1:{i}={t}" for i, t in (boxes or {}).items()])
        return path

    def read_aef(self, path):
        """The boxes of a saved file: {(row, index): text}, plus 'form' and 'error'."""
        boxes = {}
        for line in self.tool("dump", path).splitlines():
            if "\t" in line:
                row, index, text = line.split("\t", 2)
                boxes[(int(row), int(index))] = unescape_text(text)
            else:
                key, value = line.split(" ", 1)
                boxes[key] = int(value)
        return boxes

    def wait_file(self, path, since=None, timeout=30):
        def written():
            try:
                return os.path.getsize(path) > 0 and (since is None or file_state(path) != since)
            except OSError:
                return False
        wait_until(f"the file {os.path.basename(path)}", written, timeout)

    # --- the sheet on the screen ------------------------------------------------------
    def current_box(self, shot):
        """The bounding box (x0, y0, x1, y1) of the tinted box being edited, or None."""
        return self.desktop.find_colour(shot, CURRENT_FIELD)

    def map_sheet(self, name, field=0):
        """Screen pixels per 0.1 mm and the paper's origin on the screen, measured from the
        tinted box being edited, which must be `field`."""
        shot = self.desktop.screenshot(name)
        box = self.current_box(shot)
        if not box:
            raise Failure(f"no box being edited on the screen ({shot.path})")
        return self._map_from(box, field)

    def _map_from(self, box, field):
        left, top, right, bottom = map(int, self.tool("rect", str(field)).split())
        scale = (box[2] + 1 - box[0]) / (right - left)
        self._mapping = (scale, box[0] - left * scale, box[1] - top * scale)
        return self._mapping

    def box_on_screen(self, field):
        scale, ox, oy = self._mapping
        left, top, right, bottom = map(int, self.tool("rect", str(field)).split())
        return ox + left * scale, oy + top * scale, ox + right * scale, oy + bottom * scale

    def wait_editing(self, field):
        """Waits until the tinted box being edited is `field`."""
        want = self.box_on_screen(field)

        def there():
            box = self.current_box(self.desktop.screenshot(f"editing-{field}"))
            return box if box and abs(box[0] - want[0]) < 8 and abs(box[1] - want[1]) < 8 else None
        # A big box measures the sheet more exactly than the small one before.
        self._map_from(wait_until(f"the editor in box {field}", there), field)

    def click_box(self, field):
        scale, ox, oy = self._mapping
        left, top, right, bottom = map(int, self.tool("rect", str(field)).split())
        self.desktop.click(int(ox + (left + right) / 2 * scale), int(oy + (top + 2 * (bottom - top) / 5) * scale))


def file_state(path):
    """Changes whenever the file is written (saves replace the file by a new one)."""
    st = os.stat(path)
    return st.st_ino, st.st_mtime_ns, st.st_size


def unchanged(path, original):
    """Whether the file still holds exactly the bytes it had."""
    with open(path, "rb") as f:
        return f.read() == original


def unescape_text(text):
    """A text as the tools print it (JSON string contents), without its escapes; in one pass,
    so that an escaped backslash before an "n" stays a backslash and an "n"."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            i += 1
            c = {"r": "\r", "n": "\n", "t": "\t"}.get(text[i], text[i])
        out.append(c)
        i += 1
    return "".join(out)

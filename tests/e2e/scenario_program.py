"""The program under test on the scenario's desktop: one run of it, its windows and their
names, its end."""

import os
import subprocess

from desktop import Failure, end_process, wait_until

APP = "Tarvola-Dozave"
START_DIALOG = "Neues Dokument erzeugen"
SAVE_DIALOG = "Speichern unter"
OPEN_DIALOG = "Öffnen"
MARGINS_EH = "Ränder bei Ausdruck (Einheitspapier)"
PRINT_EH = "Einheitspaier bedrucken"
PRINT_SETUP = "Druckeinrichtung"
PDF_DIALOG = "Drucken in PDF-Datei"


class Program:
    """One run of the program with the session's private registry, home and XDG folders."""

    def __init__(self, session, args):
        self.s = session
        self.log_path = os.path.join(session.workdir, f"program-{session.runs}.log")
        session.runs += 1
        self.proc = subprocess.Popen([session.program] + list(args), env=session.program_env(),
                                     stdout=open(self.log_path, "wb"), stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.pid = self.proc.pid

    def windows(self):
        return self.s.desktop.windows(self.pid)

    def main_window(self, timeout=30):
        window = self.s.desktop.wait_window("the main window", self.pid, is_main_window, timeout)
        self.wait_painted(window, timeout)
        return window

    def wait_painted(self, window, timeout=30):
        """Waits until the window has drawn itself: a window is mapped before it first paints
        (much earlier under AddressSanitizer), and until then the screen shows black there."""
        desktop = self.s.desktop

        def painted():
            geo = desktop.geometry(window["id"])
            if not geo:
                return False
            # The program's other windows (the splash, a dialog) may lie over it.
            over = [g for g in (desktop.geometry(w["id"]) for w in self.windows() if w["id"] != window["id"]) if g]

            def seen(x, y):
                return not any(g[0] <= x < g[0] + g[2] and g[1] <= y < g[1] + g[3] for g in over)
            shot = desktop.screenshot("painting", keep=False)
            x0, y0 = max(geo[0], 0), max(geo[1], 0)
            x1, y1 = min(geo[0] + geo[2], shot.width), min(geo[1] + geo[3], shot.height)
            samples = [shot.pixel(x, y) for y in range(y0, y1, 7) for x in range(x0, x1, 7) if seen(x, y)]
            # Drawn text and lines are dark too, but never a fifth of a window.
            return samples and sum(1 for px in samples if max(px) < 24) < len(samples) // 5
        wait_until("the main window to paint", painted, timeout)

    def title(self):
        for w in self.windows():
            if is_main_window(w):
                return w["title"]
        return None

    def wait_title(self, title, timeout=30):
        try:
            wait_until(f"the title {title!r}", lambda: self.title() == title, timeout)
        except Failure as e:
            raise Failure(f"{e}; the title is {self.title()!r}") from None
        # The document named in the title may not be drawn yet.
        window = next((w for w in self.windows() if is_main_window(w)), None)
        if window:
            self.wait_painted(window, timeout)

    def dialog(self, title, timeout=30):
        def match(w):
            return w["title"] == title and "SPLASH" not in w["type"] and not is_main_window(w)
        try:
            return self.s.desktop.wait_window(f"the window {title!r}", self.pid, match, timeout)
        except Failure as e:
            seen = [(w["title"], w["type"]) for w in self.windows()]
            raise Failure(f"{e}; windows of the program: {seen}") from None

    def message_box(self, timeout=30):
        """A message box: a dialog with the program's name as its title."""
        def match(w):
            return w["title"] == APP and "DIALOG" in w["type"]
        try:
            return self.s.desktop.wait_window("a message box", self.pid, match, timeout)
        except Failure as e:
            seen = [(w["title"], w["type"]) for w in self.windows()]
            raise Failure(f"{e}; windows of the program: {seen}") from None

    def gone(self, window, timeout=30):
        self.s.desktop.wait_no_window(f"window {window['title']!r} to close", self.pid,
                                      lambda w: w["id"] == window["id"], timeout)

    def focus(self, window):
        self.s.desktop.activate(window["id"])

    def wait_exit(self, timeout=30):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s") from None

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        end_process(self.proc)


def is_main_window(w):
    return (w["title"] or "").startswith(APP) and w["transient_for"] is None and \
        "DIALOG" not in w["type"] and "SPLASH" not in w["type"]

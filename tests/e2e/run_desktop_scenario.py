#!/usr/bin/env python3
"""End-to-end scenarios of the program on a desktop as its users set it up: under a dark
theme (Qt's GTK platform theme with Adwaita:dark) the window follows the theme while the
form stays paper, and the help window shows dark ink on paper; in a session of the X session
manager xsm, a logout asks for the changed document, a copy of it is kept while the question
stays unanswered, "Abbrechen" cancels the logout and "Ja" saves before the session ends.

    run_desktop_scenario.py --program P --aeftool T --workdir DIR SCENARIO

Ends with 77 (skipped) when Qt's GTK platform theme or xsm (x11-session-utils) is not
installed.
"""

import glob
import os
import shutil
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, end_process, wait_until  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, MARGINS_EH, PDF_DIALOG, PRINT_EH, PRINT_SETUP, Program  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402

SKIPPED = 77
BOX2 = 10                  # the first sheet's box 2, Versender/Ausführer
BOX1_PAGE = "Einheitspapier – Feld 1 A, Feld 1 B, Feld 1 C"
GTK_THEME_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"


def lightness(px):
    return (max(px) + min(px)) / 2


class DarkThemeSession(Session):
    """The program run under Qt's GTK platform theme with the dark Adwaita."""

    def program_env(self):
        env = super().program_env()
        env.update({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
        return env


def share(pixels, test):
    return sum(1 for px in pixels if test(px)) / max(1, len(pixels))


def region(shot, x0, y0, x1, y1, step=2):
    return [shot.pixel(x, y) for y in range(int(y0), int(y1), step) for x in range(int(x0), int(x1), step)]


def scenario_dark_theme(s):
    """A document with a sender in box 2 opened under the dark theme: the menu bar is dark,
    the sheet around box 2 white with the sender's name in ink, the box being edited in its
    own tint; the help page of F1 dark ink on paper. Return in the print setup and in the
    print dialog presses OK, and the sheet is printed."""
    path = s.write_aef("dunkel.aef", {BOX2: "Muster GmbH"})
    p, main = s.open_document(path)
    s.map_sheet("dark-theme")                       # the tinted editor in box 1 A
    shot = s.desktop.screenshot("dark-sheet")
    geo = s.desktop.geometry(main["id"])
    bar = region(shot, geo[0] + 200, geo[1] + 3, geo[0] + geo[2] - 20, geo[1] + 18)
    expect(share(bar, lambda px: lightness(px) < 90) > 0.8, "the menu bar does not follow the dark theme")
    x0, y0, x1, y1 = s.box_on_screen(BOX2)
    box = region(shot, x0, y0, x1, y1, step=1)
    expect(share(box, lambda px: min(px) > 245) > 0.6, f"box 2 is not paper ({shot.path})")
    # The sender in the box texts' blue ink.
    expect(share(box, lambda px: px[2] > 150 and px[0] < 120) > 0.002, f"no ink of the sender in box 2 ({shot.path})")
    # Below box 2, the paper down to the next box's lines.
    margin = region(shot, x0, y1 + 2, x1, y1 + 12, step=1)
    expect(share(margin, lambda px: min(px) > 200) > 0.7, f"the sheet around box 2 is not paper ({shot.path})")

    s.desktop.key("F1")
    help_window = p.dialog(BOX1_PAGE)
    p.focus(help_window)
    shot = s.desktop.screenshot("dark-help")
    geo = s.desktop.geometry(help_window["id"])
    page = region(shot, geo[0] + 10, geo[1] + 60, geo[0] + geo[2] - 30, geo[1] + geo[3] - 10)
    expect(share(page, lambda px: min(px) > 240) > 0.6, f"the help page is not paper ({shot.path})")
    expect(share(page, lambda px: lightness(px) < 110) > 0.005, f"no dark ink on the help page ({shot.path})")

    # Return presses the default button of both print dialogs, whose lists have the focus:
    # GTK's theme opens a drop-down list on Return.
    p.focus(main)
    s.desktop.key("ctrl+p")
    confirm(s, p, MARGINS_EH)
    dialog = p.dialog(PRINT_EH)
    p.focus(dialog)
    s.desktop.key("alt+d")                          # Druckerauswahl
    p.gone(dialog)
    confirm(s, p, PRINT_SETUP, "dark-print-setup")
    confirm(s, p, MARGINS_EH)
    confirm(s, p, PRINT_EH, "dark-print-dialog")
    pdf = os.path.join(s.docs, "dunkel.pdf")
    s.type_file_name(p, p.dialog(PDF_DIALOG), pdf)
    s.wait_file(pdf)


def confirm(s, p, title, shot=None):
    """Return in the dialog of this title, which it closes."""
    dialog = p.dialog(title)
    p.focus(dialog)
    if shot:
        s.desktop.screenshot(shot)
    s.desktop.key("Return")
    p.gone(dialog)


# Where xsm's Athena widgets lie in its windows (client area, pixels from the top left).
XSM_SHUTDOWN_BUTTON = (138, 36)       # main window: the "Shutdown" menu button
XSM_WITH_CHECKPOINT = (153, 55)       # its menu: "With Checkpoint"
XSM_DIALOG_SHUTDOWN = (36, 108)       # the "Shutdown" dialog: its "Shutdown" button


class SessionProgram(Program):
    """The program as the session manager started it: known by the pid of its window."""

    def __init__(self, session, pid):
        self.s, self.pid, self.proc = session, pid, None

    def alive(self):
        try:
            os.kill(self.pid, 0)
            return True
        except ProcessLookupError:
            return False

    def wait_exit(self, timeout=30):
        wait_until("the program to end", lambda: not self.alive(), timeout)

    def stop(self):
        if self.alive():
            os.kill(self.pid, signal.SIGTERM)
            try:
                wait_until("the program to end", lambda: not self.alive(), 5)
            except Failure:
                os.kill(self.pid, signal.SIGKILL)


class XsmSession(Session):
    """The program in a session of xsm, which starts it from the session's start-up file."""

    def __init__(self, args):
        super().__init__(args)
        self.xsm = None

    def start_session(self, path):
        home = os.path.join(self.workdir, "xsm-home")
        os.makedirs(home)
        with open(os.path.join(home, ".xsmstartup"), "w") as f:
            f.write(f"{self.program} {path}\n")
        env = self.program_env()
        env.update({"HOME": home, "SM_SAVE_DIR": home})
        self.tool("profile", "Settings", "SplashScreen", "0", registry=self.registry)
        self.xsm = subprocess.Popen(["xsm"], env=env, stdout=open(os.path.join(self.workdir, "xsm.log"), "wb"),
                                    stderr=subprocess.STDOUT, start_new_session=True)
        window = self.desktop.wait_window("the program started by xsm", None,
                                          lambda w: (w["title"] or "").startswith(APP + " - "), 60)
        p = SessionProgram(self, window["pid"])
        self.programs.append(p)
        return p

    def xsm_window(self, pattern):
        """xsm's window whose name matches the pattern: its Athena windows carry neither a
        process id nor _NET_WM_NAME, only WM_NAME; no other window here has their names."""
        def found():
            out = self.desktop._query(["xdotool", "search", "--onlyvisible", "--name", pattern])
            ids = [int(line) for line in out.split() if line.strip().isdigit()]
            return {"id": ids[0]} if ids else None
        return wait_until(f"xsm's window {pattern!r}", found, 30)

    def log_out(self):
        """xsm's Shutdown, With Checkpoint, a session name, Shutdown."""
        main = self.xsm_window("^xsm: ")
        self.desktop.activate(main["id"])           # above the program's maximised window
        x, y = self.desktop.geometry(main["id"])[:2]
        self.desktop._run(["xdotool", "mousemove", str(x + XSM_SHUTDOWN_BUTTON[0]), str(y + XSM_SHUTDOWN_BUTTON[1]),
                           "mousedown", "1", "sleep", "0.5",
                           "mousemove", str(x + XSM_WITH_CHECKPOINT[0]), str(y + XSM_WITH_CHECKPOINT[1]),
                           "sleep", "0.3", "mouseup", "1"])
        dialog = self.xsm_window("^Shutdown$")
        self.desktop.activate(dialog["id"])
        self.desktop.type("abmelden")
        x, y = self.desktop.geometry(dialog["id"])[:2]
        self.desktop.click(x + XSM_DIALOG_SHUTDOWN[0], y + XSM_DIALOG_SHUTDOWN[1])

    def close(self):
        for p in self.programs:
            p.stop()
        if self.xsm is not None:
            end_process(self.xsm)
        self.desktop.stop()


def scenario_logout_asks(s):
    """A changed document when the session ends: the program asks as on closing its window.
    While the question stays unanswered, a copy of the typed work is kept in the user's data
    folder (should the session end the program meanwhile), and goes once the clerk has
    answered. "Abbrechen" cancels the logout, the program and the session go on; at the next logout
    "Ja" saves the document and the session ends with the program, without a second
    question."""
    path = s.write_aef("abmelden.aef", {BOX2: "alt"})
    p = s.start_session(path)
    main = p.main_window(60)
    p.focus(main)
    s.edit_box(BOX2, " geändert")
    with open(path, "rb") as f:
        original = f.read()

    s.log_out()
    box = p.message_box()
    s.desktop.screenshot("logout-question")
    wait_until("a copy of the unanswered document", lambda: any(f.endswith(".note") for f in s.recovery_files()),
               60)
    with open(path, "rb") as f:
        expect(f.read() == original, "the file was written while the question was up")
    p.focus(box)
    s.desktop.key("Escape")                      # Abbrechen
    p.gone(box)
    wait_until("the copy to go after the answer", lambda: s.recovery_files() == [], 30)
    # xsm names the program that stopped the logout.
    failure = s.xsm_window("^Save Failure$")
    s.desktop.screenshot("logout-cancelled")
    s.desktop.activate(failure["id"])
    s.desktop.key("Return")
    expect(p.alive(), "the program ended although the logout was cancelled")
    expect(s.xsm.poll() is None, "the session ended although the clerk chose Abbrechen")
    with open(path, "rb") as f:
        expect(f.read() == original, "the file was written on Abbrechen")

    s.log_out()
    box = p.message_box()
    p.focus(box)
    s.desktop.key("alt+j")                       # Ja
    p.wait_exit(60)
    expect_equal(s.read_aef(path).get((1, BOX2)), "alt geändert", "box 2 after Ja")
    wait_until("the session to end", lambda: s.xsm.poll() is not None, 60)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


def make_session(args):
    return XsmSession(args) if args.scenario == "logout_asks" else DarkThemeSession(args)


if __name__ == "__main__":
    wanted = sys.argv[-1]
    if wanted == "dark_theme" and not glob.glob(GTK_THEME_PLUGIN):
        print("Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed", file=sys.stderr)
        sys.exit(SKIPPED)
    if wanted == "logout_asks" and not shutil.which("xsm"):
        print("xsm (x11-session-utils) is not installed", file=sys.stderr)
        sys.exit(SKIPPED)
    sys.exit(run_main(SCENARIOS, make_session, ["--aeftool"]))

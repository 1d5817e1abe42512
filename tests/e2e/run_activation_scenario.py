#!/usr/bin/env python3
"""End-to-end scenarios of where the keyboard goes when dialogs close, with a second program
running underneath, as clerks often have: a D.V.1 in the program below, an Einheitspapier in
the program on top. Each cascade of dialogs is opened and closed by keys alone, ten times;
nothing here activates a window for the program. After each, the keyboard is back in the
Einheitspapier's box, and text typed there with Ctrl+S writes the Einheitspapier's file and
leaves the D.V.1's as it was.

    run_activation_scenario.py --program P --aeftool T --dv1tool D --workdir DIR SCENARIO
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from box_indices import BOX2  # noqa: E402
from desktop import Failure, wait_until  # noqa: E402
from scenario_checks import expect  # noqa: E402
from scenario_program import APP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state, unchanged  # noqa: E402

REPEAT = 10
# Ten rounds of dialogs, each with a save: more than the usual limit on a loaded machine.
SECONDS = 310
BOX15 = 26                      # box 15, the country of dispatch, with its picker on F2
SYSTEM_INFO = "Interne Programminformationen"
MARGINS = "Ränder bei Ausdruck (Einheitspapier)"
PRINT = "Einheitspaier bedrucken"
PICKER = "Versendungsland"


class ActivationSession(Session):
    def __init__(self, args):
        super().__init__(args)
        self.dv1tool = os.path.abspath(args.dv1tool)

    def write_fdv(self, name, boxes):
        path = os.path.join(self.docs, name)
        env = {"PATH": os.environ.get("PATH", ""), "KWB_REGISTRY_DIR": os.path.join(self.workdir, "tool-registry"),
               "HOME": self.home, "LC_ALL": "de_DE.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
        r = subprocess.run([self.dv1tool, "write", path, "1", "0"] + [f"1:{i}={t}" for i, t in boxes.items()],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if r.returncode != 0:
            raise Failure(f"dv1tool write: {r.stderr.decode(errors='replace').strip()}")
        return path


def active_title(s):
    active = s.desktop.active_window()
    return next((w["title"] for w in s.desktop.windows() if w["id"] == active), active)


def wait_active(s, window, what):
    """The window has the keyboard by itself: the program or the window manager gave it."""
    try:
        wait_until(f"{what} to have the keyboard", lambda: s.desktop.active_window() == window["id"], timeout=10)
    except Failure:
        raise Failure(f"{what} has not got the keyboard; the active window is {active_title(s)!r}") from None


def opened(s, p, title):
    window = p.dialog(title)
    wait_active(s, window, f"the window {title!r}")
    return window


def about_box(s, p):
    s.desktop.key("alt+d")
    wait_until("the File menu", lambda: s.desktop.popup_windows(), timeout=10)
    s.desktop.key("i")
    about = s.desktop.wait_window("the about box", p.pid, lambda w: w["transient_for"] is not None, 30)
    wait_active(s, about, "the about box")
    s.desktop.key("space")          # "Systeminfo", the first button, has the focus
    return about, opened(s, p, SYSTEM_INFO)


def cascade_system_info_escape(s, p):
    """The about box, "Systeminfo", Escape: both close together."""
    about, info = about_box(s, p)
    s.desktop.key("Escape")
    p.gone(info)
    p.gone(about)


def cascade_support_data_saved(s, p):
    """The about box, "Systeminfo", "Daten in Datei sichern", Return on the message that
    tells where: three windows close at once."""
    about, info = about_box(s, p)
    s.desktop.key("Tab", "Tab", "Tab", "space")
    box = s.desktop.wait_window("the message box", p.pid,
                                lambda w: w["title"] == APP and "DIALOG" in w["type"] and w["id"] != about["id"], 30)
    wait_active(s, box, "the message box")
    s.desktop.key("Return")
    p.gone(box)
    p.gone(info)
    p.gone(about)


def cascade_print_dialog(s, p):
    """Ctrl+P: the margins sheet, Escape, then the print dialog, Escape."""
    s.desktop.key("ctrl+p")
    margins = opened(s, p, MARGINS)
    s.desktop.key("Escape")
    p.gone(margins)
    printing = opened(s, p, PRINT)
    s.desktop.key("Escape")
    p.gone(printing)


def cascade_picker_help(s, p):
    """F2 in box 15: the country picker; F1 there: the help window on its page; Escape closes
    the help window, a second Escape the picker."""
    s.desktop.key("F2")
    picker = opened(s, p, PICKER)
    known = {w["id"] for w in p.windows()}
    s.desktop.key("F1")
    help_window = s.desktop.wait_window("the help window", p.pid,
                                        lambda w: w["id"] not in known or "Hilfe" in (w["title"] or ""), 30)
    wait_active(s, help_window, "the help window")
    s.desktop.key("Escape")
    p.gone(help_window)
    wait_active(s, picker, "the picker, after the help window")
    s.desktop.key("Escape")
    p.gone(picker)


def run_cascade(s, cascade, box):
    """The D.V.1 in one program, the Einheitspapier with the editor in `box` in a second one
    on top; the cascade ten times, each followed by a text typed and Ctrl+S."""
    below = s.write_fdv("Wert Müller.fdv", {0: "Shanghai Toys Ltd."})
    with open(below, "rb") as f:
        original = f.read()
    other, _ = s.open_document(below)
    path = s.write_aef("Import Müller.aef", {box: "China"})
    p, main = s.open_document(path)
    s.map_sheet("opened")
    s.click_box(box)
    s.wait_editing(box)
    for n in range(REPEAT):
        cascade(s, p)
        try:
            wait_until("the keyboard back in the Einheitspapier",
                       lambda: s.desktop.active_window() == main["id"], timeout=10)
        except Failure:
            s.desktop.screenshot(f"lost-{n}")
            raise Failure(f"round {n + 1}: the keyboard went to {active_title(s)!r}, not to the Einheitspapier")
        mark = f" Runde {n + 1}"
        before = file_state(path)
        s.desktop.key("End")
        s.desktop.type(mark)
        s.desktop.key("ctrl+s")
        s.wait_file(path, since=before)
        text = s.read_aef(path).get((1, box))
        expect(text == "China" + mark, f"round {n + 1}: box {box} of the Einheitspapier holds {text!r}")
        expect(unchanged(below, original), f"round {n + 1}: the D.V.1 of the program below was written")
        # The box as it was for the next round.
        s.desktop.key(*["BackSpace"] * len(mark))
    s.desktop.screenshot("after")
    expect(other.alive(), "the program below ended")


def scenario_keyboard_after_system_info_escape(s):
    run_cascade(s, cascade_system_info_escape, BOX2)


def scenario_keyboard_after_support_data_saved(s):
    run_cascade(s, cascade_support_data_saved, BOX2)


def scenario_keyboard_after_print_dialog(s):
    run_cascade(s, cascade_print_dialog, BOX2)


def scenario_keyboard_after_picker_help(s):
    run_cascade(s, cascade_picker_help, BOX15)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, ActivationSession, ["--aeftool", "--dv1tool"], seconds=SECONDS))

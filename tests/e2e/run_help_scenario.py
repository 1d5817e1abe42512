#!/usr/bin/env python3
"""End-to-end scenario of the help: F1 in a box of each form opens the program's own help
window on that box's page, its links and Alt+Left work, and F1 in a dialog opens the
dialog's page while the dialog is open.

    run_help_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_checks import expect  # noqa: E402
from scenario_program import START_DIALOG  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402

DV1_BUTTON_TABS = 4  # the start dialog's fifth picture button is the D.V.1
BOX1_PAGE = "Einheitspapier – Feld 1 A, Feld 1 B, Feld 1 C"
MARGINS_PAGE = "Dialog „Ränder“"
DV1_SELLER_PAGE = "D.V.1 – 1 Verkäufer"


def scenario_help_f1(s):
    """F1 in box 1 A of an Einheitspapier, a link and back in the help window, F1 in the
    print margins sheet, F1 in the first box of a new D.V.1: each time the one help window
    on the page of where the clerk is."""
    path = s.write_aef("leer.aef")
    p = s.start(path)
    main = p.main_window()
    p.focus(main)
    s.desktop.type("A")                  # the cursor stands in box 1 A, typing
    s.desktop.key("F1")
    help_window = p.dialog(BOX1_PAGE)
    s.desktop.screenshot("box-page")
    # A link of the page (the first one leads to the contents) and back again.
    p.focus(help_window)
    s.desktop.key("Tab", "Return")
    contents = s.desktop.wait_window("the contents page", p.pid,
                                     lambda w: (w["title"] or "").startswith("Hilfe zu "), 30)
    expect(contents["id"] == help_window["id"], "the link opened a second window")
    s.desktop.key("alt+Left")
    p.dialog(BOX1_PAGE)

    # F1 in a dialog: the print margins (F9) open their page while they are open.
    p.focus(main)
    s.desktop.key("F9")
    margins = s.desktop.wait_window("the margins sheet", p.pid,
                                    lambda w: (w["title"] or "").startswith("Ränder bei Ausdruck"), 30)
    p.focus(margins)
    s.desktop.key("F1")
    p.dialog(MARGINS_PAGE)
    s.desktop.screenshot("dialog-page")
    p.focus(margins)
    s.desktop.key("Escape")
    p.gone(margins)

    # The D.V.1: a new declaration from the start dialog, F1 in its first box.
    p.focus(main)
    s.desktop.key("ctrl+n")
    start = p.dialog(START_DIALOG, timeout=20)
    p.focus(start)
    s.desktop.key(*["Tab"] * DV1_BUTTON_TABS)
    s.desktop.key("Return")
    p.gone(start)
    p.focus(p.main_window())
    s.desktop.key("F1")
    p.dialog(DV1_SELLER_PAGE)
    s.desktop.screenshot("dv1-page")
    titles = [w["title"] for w in p.windows() if (w["title"] or "").startswith(("Einheitspapier –", "D.V.1 –",
                                                                                 "Dialog „", "Hilfe zu"))]
    expect(len(titles) == 1, f"one help window for every topic, seen {titles}")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, Session, ["--aeftool"]))

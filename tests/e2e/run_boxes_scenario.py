#!/usr/bin/env python3
"""End-to-end scenarios of the boxes that open an input dialog on entry: box 44 with the
input-tax check box, the duty lines of box 47 with their sum and the duty-type picker, and
the three-line text of a stamp box.

    run_boxes_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_until  # noqa: E402
from box_indices import BOX2_NUMBER  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import file_state  # noqa: E402
from run_sheets_scenario import SheetSession  # noqa: E402

# First-sheet boxes.
BOX_BEFORE_44 = 68
BOX44 = 69
BOX42 = 70
BOX46 = 72
BOX47 = 73
BOX48 = 74
BOX47_CELLS = 115          # line r: 115 + 5r type, base, rate, amount, method; 150 the sum
BOX47_SUM = 150
BOX1B = 1
STAMP_A2 = 4               # stamp box A, field (2): the wide field of its first line
STAMP_A4 = 7               # stamp box A, field (4): the wide field of its second line

SHEET_BOX2_NUMBER = 7       # the first box of a continuation sheet that may be edited
SHEET_BOX47 = (74, 75, 76)  # box 47 of goods items 1, 2, 3 of a continuation sheet
SHEET_BOX47_SUMMARY = 77
SHEET_SUMMARY_CELLS = 186   # summary line r: 186 + 3r type, amount, method of payment
SHEET_SUMMARY_TOTAL = 207

BOX44_DIALOG = "Feld 44"
BOX47_DIALOG = "Feld 47 - Abgabenberechnung"
DUTY_TYPES_DIALOG = "Vorgaben für Zollarten"
STAMP_DIALOG = "Texteingabe"
BOX47_SUMMARY_DIALOG = "47 Abgabenberechnung (Zusammenfassung)"
INPUT_DIALOGS = (BOX44_DIALOG, BOX47_DIALOG, BOX47_SUMMARY_DIALOG, STAMP_DIALOG)


def open_document(s, name, boxes=None):
    """The program started with a new 0737/0738 file on the command line, the sheet measured."""
    path = s.write_aef(name, boxes)
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - {name}")
    p.focus(main)
    s.map_sheet("opened")
    return p, main, path


def save(s, p, main, path):
    """Ctrl+S into the file the document came from; its boxes as saved."""
    before = file_state(path)
    p.focus(main)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    return s.read_aef(path)


def close(s, p, main):
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def dialogs_of(p, title):
    return [w for w in p.windows() if w["title"] == title]


def cancel_one_dialog(s, p, main, title, shot):
    """The one input dialog `title` left with Escape; no other one is open."""
    dialog = p.dialog(title)
    p.focus(dialog)
    s.desktop.screenshot(shot)
    s.desktop.key("Escape")
    p.gone(dialog)
    p.focus(main)


def expect_no_input_dialog(p, where):
    open_ones = [w["title"] for w in p.windows() if w["title"] in INPUT_DIALOGS]
    expect(not open_ones, f"input dialogs open {where}: {open_ones}")


def scenario_box44_tab_opens_dialog(s):
    """Tab from box 41 into box 44 opens its dialog once; the lines typed there and the
    ticked input-tax check box land in the document, the cursor goes on to box 42."""
    p, main, path = open_document(s, "feld44.aef")
    s.click_box(BOX_BEFORE_44)
    s.wait_editing(BOX_BEFORE_44)
    s.desktop.key("Tab")
    dialog = p.dialog(BOX44_DIALOG)
    p.focus(dialog)
    s.desktop.type("Rechnung Nr. 4711 vom 3.4.2021\nUrsprungszeugnis EUR.1 Nr. A 123456")
    s.desktop.key("Tab", "space")            # the check box follows the edit
    s.desktop.screenshot("box44-dialog")
    s.desktop.key("Return")                  # the default button, OK
    p.gone(dialog)
    s.wait_editing(BOX42)
    expect(not dialogs_of(p, BOX44_DIALOG), "the box 44 dialog opened again")
    s.desktop.screenshot("box44-written")
    boxes = save(s, p, main, path)
    # The first line stays free for the check box; the file keeps no white space at a text's end.
    expect_equal(boxes.get((1, BOX44)), "\r\nRechnung Nr. 4711 vom 3.4.2021\r\nUrsprungszeugnis EUR.1 Nr. A 123456",
                 "box 44 in the saved file")
    expect_equal(boxes.get("inputtax"), 1, "the input-tax check box in the saved file")
    close(s, p, main)


def scenario_box47_duty_lines(s):
    """A click into box 47 of goods item 1 opens the duty lines; two lines typed, the second
    duty type picked with F2, the sum shown and written with the lines into the form."""
    p, main, path = open_document(s, "feld47.aef")
    s.click_box(BOX47)
    dialog = p.dialog(BOX47_DIALOG)
    p.focus(dialog)
    # Line 0, typed column by column; the duty type edit of line 1 comes next.
    s.desktop.type("10100")
    s.desktop.key("Tab")
    s.desktop.type("1000")
    s.desktop.key("Tab")
    s.desktop.type("4,5")
    s.desktop.key("Tab")
    s.desktop.type("45")
    s.desktop.key("Tab")
    s.desktop.type("B")
    s.desktop.key("Tab")
    # F2 in the duty type of line 1: the picker, "20000" chosen by typing its first digit.
    s.desktop.key("F2")
    picker = p.dialog(DUTY_TYPES_DIALOG)
    p.focus(picker)
    s.desktop.key("2")
    s.desktop.screenshot("duty-type-picker")
    s.desktop.key("Return")                  # "Übernehmen"
    p.gone(picker)
    p.focus(dialog)
    # The picker put the focus into the tax base of line 1.
    s.desktop.type("1045")
    s.desktop.key("Tab")
    s.desktop.type("19")
    s.desktop.key("Tab")
    s.desktop.type("198,5")
    s.desktop.key("Tab")
    s.desktop.type("b")                      # upper case in the edit
    s.desktop.key("Tab")
    s.desktop.screenshot("box47-dialog")
    s.desktop.key("Return")                  # OK
    p.gone(dialog)
    wait_until("the cursor past box 47", lambda: not dialogs_of(p, BOX47_DIALOG) and
               s.current_box(s.desktop.screenshot("after-box47", keep=False)) is not None)
    expect(not dialogs_of(p, BOX47_DIALOG), "the box 47 dialog opened again")
    s.desktop.screenshot("box47-written")
    boxes = save(s, p, main, path)
    cells = [boxes.get((1, BOX47_CELLS + i), "") for i in range(10)]
    expect_equal(cells, ["10100", "1000", "4,5", "45,00", "B", "20000", "1045", "19", "198,50", "B"],
                 "the two duty lines in the saved file")
    expect_equal(boxes.get((1, BOX47_SUM)), "243,50", "the sum of box 47 in the saved file")
    expect_equal(boxes.get((1, BOX47)), None, "the box 47 field itself")
    close(s, p, main)


def scenario_box47_amounts(s):
    """Amounts typed the German way ("1.500,00"), with a point ("12.5") or with blanks are
    read alike; one the dialog cannot read ("1,500.00") is refused with a message when it is
    left and the clerk stays in its edit to write it anew. The summary of a continuation
    sheet shows the total it stores: a line without a duty type, which OK clears, does not
    count in it."""
    p, main, path = open_document(s, "betraege47.aef")
    s.click_box(BOX47)
    dialog = p.dialog(BOX47_DIALOG)
    p.focus(dialog)
    for text in ("10100", "", "", "1.500,00", "B", "20000", "", "", "1,500.00"):
        s.desktop.type(text)
        s.desktop.key("Tab")
    box = p.message_box()
    s.desktop.screenshot("amount-not-understood")
    s.desktop.key("Return")
    p.gone(box)
    p.focus(dialog)
    s.desktop.key("ctrl+a")                  # still in the amount of line 1
    s.desktop.type("12.5")
    s.desktop.key("Tab")
    s.desktop.type("B")
    s.desktop.key("Tab")
    s.desktop.screenshot("box47-amounts")
    s.desktop.key("Return")                  # OK
    p.gone(dialog)
    expect(not [w for w in p.windows() if w["title"] == APP], "a message box is still open")

    # The summary of the first continuation sheet, entered backwards from its first box.
    p.focus(main)
    s.desktop.key("ctrl+Right")
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "sheet-top")
    s.desktop.key("shift+Tab")
    dialog = p.dialog(BOX47_SUMMARY_DIALOG)
    p.focus(dialog)
    for text in ("20000", "50 eur", "B", "", "12,5"):
        s.desktop.type(text)
        s.desktop.key("Tab")
    s.desktop.screenshot("summary-total")    # GS 50,00: the line without a duty type does not count
    s.desktop.key("Return")
    p.gone(dialog)
    boxes = save(s, p, main, path)
    cells = [boxes.get((1, BOX47_CELLS + i), "") for i in range(10)]
    expect_equal(cells, ["10100", "", "", "1500,00", "B", "20000", "", "", "12,50", "B"],
                 "the two duty lines in the saved file")
    expect_equal(boxes.get((1, BOX47_SUM)), "1512,50", "the sum of box 47 in the saved file")
    summary = [boxes.get((2, SHEET_SUMMARY_CELLS + i), "") for i in range(6)]
    expect_equal(summary, ["20000", "50,00", "B", "", "", ""], "the summary lines in the saved file")
    expect_equal(boxes.get((2, SHEET_SUMMARY_TOTAL)), "50,00", "the total (GS) in the saved file")
    close(s, p, main)


def scenario_box47_keys(s):
    """Shift+Tab from box 48 opens box 47's dialog once and, after Cancel, goes on backwards
    to box 46, and on past box 44 the same way. On the continuation sheet Shift+Tab from its
    first box goes back round into the box 47 summary, one dialog, and on to box 47 of item 3;
    Tab into box 47 of goods item 2 opens its one dialog and the cursor moves on to item 3,
    where Return opens item 3's dialog and the cursor moves on to the summary."""
    p, main, path = open_document(s, "tasten47.aef")
    s.click_box(BOX48)
    s.wait_editing(BOX48)
    s.desktop.key("shift+Tab")
    cancel_one_dialog(s, p, main, BOX47_DIALOG, "box47-from-box48")
    s.wait_editing(BOX46)
    expect_no_input_dialog(p, "after box 47, going back")
    s.desktop.key("shift+Tab")                 # over box 42 (passed going back) into box 44
    cancel_one_dialog(s, p, main, BOX44_DIALOG, "box44-going-back")
    s.wait_editing(BOX_BEFORE_44)
    expect_no_input_dialog(p, "after box 44, going back")
    s.desktop.screenshot("past-box44-backwards")

    s.desktop.key("ctrl+Right")                # the first continuation sheet
    s.wait_sheet_editing(SHEET_BOX2_NUMBER, "sheet-top")
    top = s.sheet_box_on_screen(SHEET_BOX2_NUMBER)
    s.desktop.key("shift+Tab")                 # back round the sheet into the summary
    cancel_one_dialog(s, p, main, BOX47_SUMMARY_DIALOG, "summary-from-top")
    s.remap_sheet(SHEET_BOX47[2], moved_from=top, name="on-item3-box47")
    expect_no_input_dialog(p, "after the summary, going back")
    s.desktop.key("shift+Tab")                 # into item 2: its one dialog, on back to item 1
    cancel_one_dialog(s, p, main, BOX47_DIALOG, "item2-going-back")
    s.wait_sheet_editing(SHEET_BOX47[0], "on-item1-box47")
    expect_no_input_dialog(p, "after item 2, going back")
    s.desktop.key("Tab")                       # Tab into item 2: one dialog, on to item 3
    cancel_one_dialog(s, p, main, BOX47_DIALOG, "item2-by-tab")
    s.wait_sheet_editing(SHEET_BOX47[2], "tab-on-to-item3")
    expect_no_input_dialog(p, "after Tab into box 47")
    s.desktop.key("Return")                    # Return in the box opens its dialog
    cancel_one_dialog(s, p, main, BOX47_DIALOG, "item3-by-return")
    s.wait_sheet_editing(SHEET_BOX47_SUMMARY, "return-on-to-the-summary")
    expect_no_input_dialog(p, "after Return in box 47")
    # Every dialog was cancelled, box 44's too: nothing changed, so closing asks nothing.
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_stamp_text(s):
    """With stamp box A in use (as the presets store it), Tab from box 1 B walks over the
    struck-out box 1 C into stamp A; Tab into each of its wide fields opens the three-line
    input once and the cursor moves on; the lines typed there stand in the stamp and in
    stamp A of the first continuation sheet."""
    s.tool("stamps", "1", "0", registry=s.registry)
    p, main, path = open_document(s, "stempel.aef")
    s.click_box(BOX1B)
    s.wait_editing(BOX1B)
    s.desktop.key("Tab")
    s.wait_editing(STAMP_A2 - 1)
    texts = {STAMP_A2: "ZOLLAMT HAMBURG\nABFERTIGUNG", STAMP_A4: "12.3.2021"}
    for field in (STAMP_A2, STAMP_A4):
        s.desktop.key("Tab")
        dialog = p.dialog(STAMP_DIALOG)
        p.focus(dialog)
        s.desktop.type(texts[field])
        s.desktop.screenshot(f"stamp-dialog-{field}")
        s.desktop.key("Tab", "Return")       # from the edit to OK
        p.gone(dialog)
        p.focus(main)
        s.wait_editing(field + 1)
        expect(not dialogs_of(p, STAMP_DIALOG), "the stamp input opened again")
        if field == STAMP_A2:
            s.desktop.key("Tab")             # the short field of the second line
            s.wait_editing(STAMP_A4 - 1)
    s.desktop.key("Tab")
    s.wait_editing(BOX2_NUMBER)
    expect(not dialogs_of(p, STAMP_DIALOG), "the stamp input opened again")
    s.desktop.screenshot("stamp-written")
    boxes = save(s, p, main, path)
    for field, copy in ((STAMP_A2, 2), (STAMP_A4, 5)):
        text = texts[field].replace("\n", "\r\n")
        expect_equal(boxes.get((1, field)), text, f"stamp A field {field} in the saved file")
        expect_equal(boxes.get((2, copy)), text, f"its copy on the continuation sheet, field {copy}")
    close(s, p, main)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}

if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, SheetSession, ["--aeftool"]))

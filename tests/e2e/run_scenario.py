#!/usr/bin/env python3
"""One end-to-end scenario: the real program on its own X desktop, typed and clicked through
as a clerk would, checked by the files it writes and by screenshots.

    run_scenario.py --program P --aeftool T --workdir DIR SCENARIO

DIR keeps the screenshots and logs of the last run for looking at.
"""

import os
import shutil
import stat
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, end_process, wait_until  # noqa: E402
from registry_file import read_registry  # noqa: E402
from box_indices import BOX2, BOX8, BOX8_NUMBER, BOX16  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, OPEN_DIALOG, SAVE_DIALOG, START_DIALOG, is_main_window  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state, unchanged  # noqa: E402


# ---------------------------------------------------------------------------------------
# Scenarios

def scenario_save_and_reopen(s):
    """Start, the start dialog's 0737/0738, German text into box 2, Ctrl+S on this first
    document, the save dialog; the file reopens with its texts from the command line."""
    text = "Müller & Söhne GmbH\nGroße Straße 5\n80331 München, 12,50 €"
    p = s.start(splash=True)
    start = p.dialog(START_DIALOG, timeout=30)
    p.focus(start)
    s.desktop.key("Return")                     # the 0737/0738 button has the focus
    p.gone(start)
    main = p.main_window()
    splash = s.desktop.wait_window("the splash", p.pid, lambda w: "SPLASH" in w["type"], timeout=10)
    geo = s.desktop.geometry(splash["id"])
    s.desktop.click(geo[0] + geo[2] // 2, geo[1] + geo[3] // 2)
    p.gone(splash)
    p.focus(main)
    expect((p.title() or "").startswith(APP + " - "), f"no document in the title: {p.title()!r}")
    s.map_sheet("new-document")
    s.click_box(BOX2)
    s.wait_editing(BOX2)
    s.desktop.type(text)
    s.desktop.key("Tab")
    path = os.path.join(s.docs, "erste.aef")
    s.save_as(p, path)
    saved = s.read_aef(path)
    expect_equal(saved.get((1, BOX2)), text.replace("\n", "\r\n"), "box 2 in the saved file")
    expect_equal(saved["form"], 0, "form variant in the saved file")
    p.wait_title(f"{APP} - erste.aef")
    s.desktop.screenshot("saved")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")

    # Started again with the file: the texts are back. Saving them to a file that was taken
    # away shows that they came from the file and that Ctrl+S works on this first document.
    p, main = s.open_document(path)
    shot = s.desktop.screenshot("reopened")
    os.rename(path, path + ".alt")
    s.desktop.key("ctrl+s")
    s.wait_file(path)
    expect_equal(s.read_aef(path).get((1, BOX2)), text.replace("\n", "\r\n"), "box 2 after reopening")
    # The text is drawn into box 2: it is not blank on the screen.
    scale, ox, oy = s._mapping
    left, top, right, bottom = map(int, s.tool("rect", str(BOX2)).split())
    x0, y0 = int(ox + left * scale) + 4, int(oy + top * scale) + 4
    region = shot.region_bytes(x0, y0, int((right - left) * scale) - 8, int((bottom - top) * scale) - 8)
    # Field texts are drawn in blue, the blank form in green.
    ink = sum(1 for i in range(0, len(region), 3) if region[i + 2] > region[i] + 80 and region[i + 2] > region[i + 1] + 80)
    expect(ink > 200, f"box 2 looks empty after reopening ({ink} blue pixels, {shot.path})")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def open_with_box2(s, name, text=""):
    """The program started with a file on the command line, the editor in box 2."""
    path = s.write_aef(name, {BOX2: text} if text else {})
    p, main = s.open_document(path)
    s.edit_box(BOX2)
    return p, path


def scenario_full_box_refuses(s):
    """A full box refuses further lines and characters, with a beep; the file holds what
    fitted and nothing of the rest: the line typed after the refused Return is not glued to
    the last one. Backspace is still allowed in the full box."""
    p, path = open_with_box2(s, "voll.aef")
    lines = [f"Zeile {n} Grüße aus München ÖÜ" for n in range(1, 13)]
    typed = "\r\n".join(lines)
    bells = s.desktop.bells.count
    s.desktop.type("\n".join(lines))
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    wait_until("a beep", lambda: s.desktop.bells.count > bells, timeout=5)
    s.desktop.screenshot("full")
    stored = s.read_aef(path).get((1, BOX2), "")
    kept = stored.split("\r\n")
    expect(len(kept) >= 3, f"box 2 refused too early: {kept!r}")
    expect(len(kept) < len(lines), f"box 2 took every line: {kept!r}")
    # Every kept line is as typed, the last one too: refused keys are dropped, none is
    # changed or moved, and nothing typed after the refused Return joins the last line.
    for n, line in enumerate(kept):
        expect_equal(line, lines[n], f"line {n + 1} of box 2")
    expect(is_subsequence(stored, typed), f"box 2 holds {stored!r}, which was not typed so")
    expect("Zeile 12" not in stored, "the last line got in")

    # Delete and Backspace make the text shorter: allowed in the full box. The click on the
    # box's top-left corner puts the cursor before the first character.
    x0, y0, _, _ = s.box_on_screen(BOX2)
    s.desktop.click(int(x0) + 3, int(y0) + 3)
    s.desktop.key("Delete", "Delete", "End", "BackSpace")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    shorter = stored[2:]
    first_break = shorter.index("\r\n")
    shorter = shorter[:first_break - 1] + shorter[first_break:]
    expect_equal(s.read_aef(path).get((1, BOX2), ""), shorter, "box 2 after Delete, Delete, End, Backspace")


def scenario_full_box_keeps_a_beginning(s):
    """A country name typed past the end of box 16: the box keeps a beginning of what was
    typed, never a text with letters left out ("Vereinigte Staaten von Amei"). In a box of one
    line a refused Return holds nothing up: "Schweiz", Return, "X" is stored as "SchweizX"."""
    typed = "Vereinigte Staaten von Amerika, Washington D.C."
    path = s.write_aef("land.aef")
    p, main = s.open_document(path)
    s.edit_box(BOX16)
    bells = s.desktop.bells.count
    s.desktop.type(typed)
    wait_until("a beep", lambda: s.desktop.bells.count > bells, timeout=5)
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    s.desktop.screenshot("box16_full")
    stored = s.read_aef(path).get((1, BOX16), "")
    expect(len(stored) >= len("Vereinigte"), f"box 16 refused too early: {stored!r}")
    expect(len(stored) < len(typed), f"box 16 took the whole text: {stored!r}")
    expect(typed.startswith(stored), f"box 16 holds {stored!r}, which is no beginning of {typed!r}")

    # Emptied again (Shift+Home selects the line), then the one-line box after a refused Return.
    s.desktop.key("End", "shift+Home", "BackSpace")
    bells = s.desktop.bells.count
    s.desktop.type("Schweiz")
    s.desktop.key("Return")
    wait_until("a beep for Return", lambda: s.desktop.bells.count > bells, timeout=5)
    s.desktop.type("X")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    expect_equal(s.read_aef(path).get((1, BOX16), ""), "SchweizX", "box 16 after Return and X")


def scenario_presets_keep_stored_consignee(s):
    """With "Vorgabetext benutzen" on for box 8, a saved document keeps its consignee: it is
    shown, and the next save writes it again, not the preset company. A document whose box 8
    is empty gets the company, and opening it is no change: it closes without a question. A
    new document gets the company too."""
    for entry, text in (("Firma1", "Spedition Nord"), ("Firma2", "Hafenstraße 1"), ("ZollNummer1", "DE123")):
        s.tool("profile-text", "EHForm_Defaults", entry, text, registry=s.registry)
    s.tool("profile", "EHForm_Defaults", "Feld2", "4", registry=s.registry)
    company = "Spedition Nord\r\nHafenstraße 1"

    path = s.write_aef("kaeufer.aef", {BOX8: "Käufer AG Bremen", BOX8_NUMBER: "DE999"})
    p, main = s.open_document(path)
    s.edit_box(BOX2, "Versender")
    s.desktop.screenshot("consignee_kept")
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    saved = s.read_aef(path)
    expect_equal(saved.get((1, BOX8), ""), "Käufer AG Bremen", "box 8 after saving")
    expect_equal(saved.get((1, BOX8_NUMBER), ""), "DE999", "box 8 Nr. after saving")
    expect_equal(saved.get((1, BOX2), ""), "Versender", "box 2 after saving")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")

    # An empty box 8 takes the company; the document is unchanged all the same.
    empty = s.write_aef("leer.aef", {BOX2: "Versender"})
    original = open(empty, "rb").read()
    p, main = s.open_document(empty)
    s.map_sheet("company_filled")
    s.desktop.key("ctrl+F4")
    p.wait_title(APP)
    expect(unchanged(empty, original), "the file was written")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")

    p = s.new_document()
    s.map_sheet("new_document")
    neu = os.path.join(s.docs, "neu.aef")
    s.save_as(p, neu)
    saved = s.read_aef(neu)
    expect_equal(saved.get((1, BOX8), ""), company, "box 8 of a new document")
    expect_equal(saved.get((1, BOX8_NUMBER), ""), "DE123", "box 8 Nr. of a new document")
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


def scenario_box8_number_fits_every_zoom(s):
    """Digits typed into box 8 "Nr." at zoom 11 up to the limit: the box keeps only as many
    as stay inside it at every zoom and on paper (11 fitted at zoom 11 alone and ran over the
    box's edge at zoom 10 and on paper), and zooming in and out shows them inside."""
    s.tool("profile", "EHForm_Defaults", "ZoomFactor", "11", registry=s.registry)
    path = s.write_aef("nummer.aef")
    p, main = s.open_document(path)
    s.edit_box(BOX8_NUMBER)
    bells = s.desktop.bells.count
    s.desktop.type("4" * 16)
    wait_until("a beep", lambda: s.desktop.bells.count > bells, timeout=5)
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    stored = s.read_aef(path).get((1, BOX8_NUMBER), "")
    expect_equal(stored, "4" * 10, "box 8 Nr.")
    s.desktop.key("ctrl+KP_Add", "ctrl+KP_Add")
    s.desktop.screenshot("zoomed_in")
    s.desktop.key("ctrl+KP_Subtract", "ctrl+KP_Subtract", "ctrl+KP_Subtract")
    s.desktop.screenshot("zoomed_out")


def is_subsequence(part, whole):
    rest = iter(whole)
    return all(c in rest for c in part)


def scenario_overwrite_mode(s):
    """Einfg switches to overwrite: typed characters, also a dead-key é composed by the input
    method, replace the ones under the cursor."""
    p, path = open_with_box2(s, "ueber.aef", "abcdefgh")
    s.desktop.key("End", "Home")
    s.desktop.key("Insert")
    s.desktop.type("XY")                    # overwrites ab
    s.desktop.key("dead_acute", "e")        # é over c, through the input method
    s.desktop.key("Insert")
    s.desktop.type("Z")                     # inserted before d
    before = file_state(path)
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    expect_equal(s.read_aef(path).get((1, BOX2)), "XYéZdefgh", "box 2 after overwriting")


def changed_document(s, name):
    p, path = open_with_box2(s, name, "alt")
    s.desktop.key("End")
    s.desktop.type(" geändert")
    with open(path, "rb") as f:
        original = f.read()
    return p, path, original


def scenario_save_prompt_cancel(s):
    """Closing a changed document, answered Abbrechen: the document stays, the file too."""
    p, path, original = changed_document(s, "abbrechen.aef")
    s.desktop.key("ctrl+F4")
    box = p.message_box()
    s.desktop.screenshot("prompt")
    p.focus(box)
    s.desktop.key("Escape")
    p.gone(box)
    expect_equal(p.title(), f"{APP} - abbrechen.aef", "title after Abbrechen")
    expect(p.alive(), "the program ended")
    expect(unchanged(path, original), "the file was written")
    # Still changed: the prompt comes again on leaving the program, and Abbrechen keeps it running.
    s.desktop.key("alt+F4")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("Tab", "Tab", "space")    # Ja, Nein, Abbrechen
    p.gone(box)
    expect(p.alive(), "the program ended after Abbrechen")
    expect(unchanged(path, original), "the file was written")


def scenario_save_prompt_no(s):
    """Closing a changed document, answered Nein: the window closes, the file is untouched."""
    p, path, original = changed_document(s, "nein.aef")
    s.desktop.key("ctrl+F4")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("alt+n")
    p.gone(box)
    p.wait_title(APP)
    expect(unchanged(path, original), "the file was written")
    expect(p.alive(), "the program ended")


def scenario_save_prompt_yes(s):
    """Leaving the program with a changed document, answered Ja: saved, then the program ends."""
    p, path, original = changed_document(s, "ja.aef")
    s.desktop.key("alt+F4")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("alt+j")
    expect_equal(p.wait_exit(), 0, "exit code")
    expect_equal(s.read_aef(path).get((1, BOX2)), "alt geändert", "box 2 after Ja")


def scenario_damaged_file(s):
    """A file that is no Einheitspapier: the German message, an empty form without the path,
    and the file is neither overwritten nor listed among the recent files."""
    path = os.path.join(s.docs, "kaputt.aef")
    garbage = b"Das ist keine Zollanmeldung\r\n" + bytes(range(256)) * 4
    with open(path, "wb") as f:
        f.write(garbage)
    p = s.start(path)
    box = p.message_box(timeout=30)
    shot = s.desktop.screenshot("message")
    geo = s.desktop.geometry(box["id"])
    expect(geo and geo[2] > 150 and geo[3] > 60, f"message box too small: {geo}")
    # The message's text is drawn: dark pixels inside the box.
    x, y, w, h = geo
    region = shot.region_bytes(x, y, w, h)
    expect(sum(1 for i in range(0, len(region), 3) if max(region[i:i + 3]) < 80) > 300,
           f"no text in the message box ({shot.path})")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    main = p.main_window()
    wait_until("an empty document", lambda: (p.title() or "").startswith(APP + " - "))
    s.desktop.screenshot("after-message")
    with open(os.path.join(s.registry, "user.reg"), encoding="utf-8", errors="replace") as f:
        expect("kaputt" not in f.read(), "the damaged file is in the recent-file list")
    # Save asks for a name instead of overwriting the file with the empty form.
    p.focus(main)
    s.desktop.key("ctrl+s")
    save = p.dialog(SAVE_DIALOG)
    p.focus(save)
    s.desktop.key("Escape")
    p.gone(save)
    with open(path, "rb") as f:
        expect(f.read() == garbage, "the damaged file was overwritten")


def scenario_fifo_document(s):
    """A FIFO named as the document on the command line: the program does not wait for a
    writer; the message that the file cannot be opened comes, and then the window."""
    path = os.path.join(s.docs, "warteschlange.aef")
    os.mkfifo(path)
    p = s.start(path)
    box = p.message_box(timeout=30)
    s.desktop.screenshot("message")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)
    p.main_window()
    wait_until("the program's window", lambda: (p.title() or "").startswith(APP))
    s.desktop.screenshot("window")
    expect(stat.S_ISFIFO(os.stat(path).st_mode), "the FIFO was replaced")


def scenario_two_documents(s):
    """Two documents; Ctrl+Tab and the window menu switch between them, and typing goes to
    the one shown."""
    a = s.write_aef("eins.aef")
    b = s.write_aef("zwei.aef")
    p, main = s.open_document(a)
    s.map_sheet("eins")
    s.desktop.key("ctrl+o")
    dialog = p.dialog(OPEN_DIALOG)
    s.type_file_name(p, dialog, b)
    p.gone(dialog)
    p.wait_title(f"{APP} - zwei.aef")
    s.click_box(BOX2)
    s.desktop.type("Zweites Dokument")
    s.desktop.key("ctrl+Tab")
    p.wait_title(f"{APP} - eins.aef")
    # The title changes as the tab is switched; the clerk clicks into the sheet once it is
    # shown, with its editor back in box 1 where the document opened.
    first = s.box_on_screen(0)

    def eins_shown():
        box = s.current_box(s.desktop.screenshot("eins-shown", keep=False))
        return box and abs(box[0] - first[0]) < 8 and abs(box[1] - first[1]) < 8
    wait_until("the first document's sheet", eins_shown)
    s.click_box(BOX2)
    s.wait_editing(BOX2)
    s.desktop.type("Erstes Dokument")
    before = file_state(a)
    s.desktop.key("ctrl+s")
    s.wait_file(a, since=before)
    # Back to the second one through the document menu at the right end of the menu bar.
    x, y, w, h = s.desktop.geometry(main["id"])
    s.desktop.click(x + w - 10, y + 12)
    s.desktop.key("Down", "Down", "Return")
    p.wait_title(f"{APP} - zwei.aef")
    before = file_state(b)
    s.desktop.key("ctrl+s")
    s.wait_file(b, since=before)
    expect_equal(s.read_aef(a).get((1, BOX2)), "Erstes Dokument", "box 2 of eins.aef")
    expect_equal(s.read_aef(b).get((1, BOX2)), "Zweites Dokument", "box 2 of zwei.aef")


def scenario_zoom(s):
    """Anzeige größer and kleiner (Ctrl+Plus on the keypad, the Ansicht menu) change the size of
    the sheet on the screen."""
    path = s.write_aef("zoom.aef")
    p, main = s.open_document(path)

    def width():
        box = s.current_box(s.desktop.screenshot("zoom", keep=False))
        return box[2] - box[0] if box else None

    start = wait_until("the box being edited", width)
    s.desktop.key("ctrl+KP_Add")
    bigger = wait_until("a bigger sheet", lambda: (lambda w: w if w and w > start else None)(width()))
    s.desktop.key("alt+a")
    s.desktop.key("k")
    s.desktop.key("alt+a")
    s.desktop.key("k")
    smaller = wait_until("a smaller sheet", lambda: (lambda w: w if w and w < start else None)(width()))
    expect(bigger > start > smaller, f"widths {bigger} > {start} > {smaller}")


# Box 21's caption and the line between boxes 21 and 22, in 0.1 mm of the first sheet at
# zoom 10 (y downward): the caption's bottom-left point and its height in font 3, the line's x.
BOX21_CAPTION = (153, 895)
CAPTION_HEIGHT = 32 * 10 // 12
BOX21_22_LINE = 1158
PAPER = (255, 255, 255)
FORM_GREEN = (0, 128, 0)


def box21_caption_gap(s, shot):
    """Whether a column of paper lies between the end of box 21's caption and the line before
    box 22's caption, and where the line was found: (gap, x of the line)."""
    scale, ox, oy = s._mapping
    bottom = int(oy + BOX21_CAPTION[1] * scale)
    top = int(oy + (BOX21_CAPTION[1] - CAPTION_HEIGHT) * scale)
    # The line runs on below the caption, down to the box's fields.
    below = range(bottom + 3, int(oy + 930 * scale))
    guess = int(ox + BOX21_22_LINE * scale)
    line = next((x for x in range(guess - 4, guess + 5)
                 if all(shot.pixel(x, y) == FORM_GREEN for y in below)), None)
    if line is None:
        raise Failure(f"no line between boxes 21 and 22 near x {guess} ({shot.path})")
    # The caption's letters reach close to the line (the check looks where they end).
    inked = [x for x in range(int(ox + BOX21_CAPTION[0] * scale), line)
             if any(shot.pixel(x, y) != PAPER for y in range(top, bottom))]
    expect(inked and inked[-1] > line - 40, f"box 21's caption not found before x {line} ({shot.path})")
    gap = any(all(shot.pixel(x, y) == PAPER for y in range(top, bottom)) for x in range(line - 4, line))
    return gap, line


def scenario_box21_caption_clear_of_box22(s):
    """At zoom 11 and, two steps of Anzeige größer later, at zoom 13 the long caption of box
    21 ends before the line that separates it from box 22's caption, with paper between
    (whole-pixel font sizes made it run into box 22's "Währung" on the screen)."""
    s.tool("profile", "Settings", "WinFormScaledFactorOv", "100", registry=s.registry)
    s.tool("profile", "EHForm_Defaults", "ZoomFactor", "11", registry=s.registry)
    path = s.write_aef("zoom11.aef")
    p, main = s.open_document(path)
    rect = list(map(int, s.tool("rect", "0").split()))
    widths = {}
    for zoom in (11, 13):
        if zoom == 13:
            s.desktop.key("ctrl+KP_Add", "ctrl+KP_Add")

        def edited_box_at_zoom():
            # The box being edited is box 0; its width tells the zoom the sheet is drawn at.
            box = s.current_box(s.desktop.screenshot(f"zoom{zoom}-waiting", keep=False))
            if not box:
                return None
            width = box[2] + 1 - box[0]
            wanted = (rect[2] - rect[0]) * zoom / 10 * 96 / 254
            return width if abs(width - wanted) <= 2 else None
        widths[zoom] = wait_until(f"the sheet at zoom {zoom}", edited_box_at_zoom)
        s.map_sheet(f"zoom{zoom}")
        gap, line = box21_caption_gap(s, s.desktop.screenshot(f"boxes21-22-zoom{zoom}"))
        expect(gap, f"zoom {zoom}: box 21's caption runs up to the line at x {line}")
    expect(widths[13] > widths[11], f"the sheet did not grow: {widths}")


def scenario_scroll_repaint(s):
    """The sheet scrolled away and back, by Page Down and Page Up and by the mouse wheel:
    what the window repaints of it piece by piece (the strips scrolled in) looks as the
    sheet did before, captions and typed text whole."""
    path = s.write_aef("scroll.aef", {BOX2: "Muster GmbH", BOX8_NUMBER: "4711"})
    p, main = s.open_document(path)
    x, y, w, h = s.desktop.geometry(main["id"])
    wait_until("the box being edited", lambda: s.current_box(s.desktop.screenshot("start", keep=False)))

    def sheet(shot):
        # The window below its bars and above its status bar, the edited box left out (its
        # caret blinks).
        box = s.current_box(shot)
        rows = []
        for yy in range(y + 90, min(y + h, shot.height) - 30):
            row = shot.row(yy, x, min(x + w, shot.width))
            if box and box[1] - 4 <= yy <= box[3] + 4:
                row = [px if not box[0] - 4 <= x + i <= box[2] + 4 else None for i, px in enumerate(row)]
            rows.append(row)
        return rows

    def shown_when(name, condition, timeout=10):
        return wait_until(name, lambda: (lambda shot: shot if condition(sheet(shot)) else None)(
            s.desktop.screenshot(name, keep=False)), timeout=timeout)

    before = sheet(s.desktop.screenshot("before"))
    s.desktop.key("Next")
    shown_when("the sheet scrolled by a page", lambda now: now != before)
    s.desktop.key("Prior")
    shown_when("the sheet back after a page", lambda now: now == before)
    # The wheel scrolls in small steps: many strips, each painted on its own.
    middle = (x + w // 3, y + h // 2)
    for button in [5] * 7 + [4] * 7:
        s.desktop.click(*middle, button=button)
    back = shown_when("the sheet back after the wheel", lambda now: now == before)
    expect(back is not None, "the sheet did not come back as it was")
    s.desktop.screenshot("after")


def scenario_no_document(s):
    """After the last document is closed: the title is the program's name alone, and the
    commands of that state work (File New asks for the form, Beenden ends the program)."""
    path = s.write_aef("letzte.aef")
    p, main = s.open_document(path)
    with_document = s.desktop.screenshot("with-document")
    s.desktop.key("ctrl+F4")
    p.wait_title(APP)
    without = s.desktop.screenshot("no-document")
    # The no-document menu (Datei Optionen Ansicht Hilfe) is shorter than the document's
    # (Datei Bearbeiten Optionen Formular Ansicht Hilfe); the status panes are empty.
    x, y, w, h = s.desktop.geometry(main["id"])

    def dark(shot, x0, y0, x1, y1):
        return sum(1 for yy in range(y0, y1) for px in shot.row(yy, x0, x1) if max(px) < 80)
    menu_tail = (x + 240, y, x + 700, y + 22)
    expect(dark(with_document, *menu_tail) > 50, f"no document menus to compare ({with_document.path})")
    expect(dark(without, *menu_tail) == 0, f"document menus left in the menu bar ({without.path})")
    bottom = min(y + h, without.height)
    panes = (x + w // 3, bottom - 18, x + w - 20, bottom - 2)
    expect(dark(with_document, *panes) > 20, f"no status text to compare ({with_document.path})")
    expect(dark(without, *panes) == 0, f"text left in the status panes ({without.path})")
    s.desktop.key("ctrl+n")
    start = p.dialog(START_DIALOG)
    p.focus(start)
    s.desktop.key("Escape")
    p.gone(start)
    p.wait_title(APP)
    p.focus(main)
    s.desktop.key("alt+d", "b")
    expect_equal(p.wait_exit(), 0, "exit code after Beenden")


def scenario_first_start(s):
    """The first start on a machine, with a document: the registry store is empty before it;
    after it, the store holds the installation keys and the open commands of both file types,
    and the desktop has the program's entry, tied to the window by its class, and MIME types."""
    path = s.write_aef("erster.aef")
    expect(os.listdir(s.registry) == [], f"the registry is not empty: {os.listdir(s.registry)}")
    p = s.start(path, splash=True)
    main = p.main_window()
    p.wait_title(f"{APP} - erster.aef")
    # The registry is written in one go once the window is up: wait for both files.
    files = [os.path.join(s.registry, name) for name in ("user.reg", "system.reg")]
    wait_until("the registry files", lambda: all(os.path.exists(f) for f in files), timeout=30)
    user, system = (read_registry(f) for f in files)
    folder = os.path.dirname(s.program)
    install = "software\\kwb\\tarvola-dozave"
    expect_equal(user.get(install, {}).get("path"), folder, "HKCU install path")
    expect_equal(system.get(install, {}).get("path"), folder, "HKLM install path")
    version = user.get(install, {}).get("version")
    expect(isinstance(version, int) and version > 0, f"HKCU version {version!r}")
    expect_equal(system.get(install, {}).get("version"), version, "HKLM version")
    expect(system.get(install, {}).get("creationdate"), "no creation date")
    classes = "software\\classes\\"
    for ext, type_id in ((".aef", "einheitspapier"), (".fdv", "dv1-dokument")):
        expect_equal(system.get(classes + ext, {}).get("", "").lower(), type_id, f"file type of {ext}")
        expect_equal(system.get(classes + type_id + "\\shell\\open\\command", {}).get(""),
                     s.program + " %1", f"open command of {ext}")
        expect(classes + type_id + "\\shell\\open\\ddeexec" not in system, f"a DDE entry for {ext}")
    # This copy is not installed: it registers under a name of its own, beside the window.
    data = os.path.join(s.home, ".local", "share")
    entry_path = os.path.join(data, "applications", LOCAL_ENTRY + ".desktop")
    wait_until("the desktop entry", lambda: os.path.exists(entry_path), timeout=30)
    expect(not os.path.exists(os.path.join(data, "applications", "KWB.TarvolaZadade.1285.3.desktop")),
           "the installation's desktop entry was written")
    with open(entry_path, encoding="utf-8") as f:
        entry = f.read()
    expect(f"\nExec={s.program} %f\n" in entry, f"desktop entry: {entry!r}")
    # A dock ties the window to the entry, and so shows the entry's icon, by the window's class.
    wm_class = s.desktop.wm_class(main["id"])
    expect(wm_class is not None and f"\nStartupWMClass={wm_class[1]}\n" in entry,
           f"WM_CLASS {wm_class} is not the entry's StartupWMClass: {entry!r}")
    mime_path = os.path.join(data, "mime", "packages", LOCAL_ENTRY + ".xml")
    wait_until("the MIME types", lambda: os.path.exists(mime_path), timeout=30)
    with open(mime_path, encoding="utf-8") as f:
        mime = f.read()
    expect('<glob pattern="*.aef"/>' in mime and '<glob pattern="*.fdv"/>' in mime, f"MIME types: {mime!r}")
    # The splash goes with a click; then the program ends as usual.
    splash = s.desktop.wait_window("the splash", p.pid, lambda w: "SPLASH" in w["type"], timeout=10)
    geo = s.desktop.geometry(splash["id"])
    s.desktop.click(geo[0] + geo[2] // 2, geo[1] + geo[3] // 2)
    p.gone(splash)
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")


LOCAL_ENTRY = "KWB.TarvolaZadade.1285.3.Arbeitskopie"


def opener_env(s):
    """The program's environment as a plain window manager's session has it: no desktop that
    xdg-open would recognise, the system's data folders behind the user's."""
    env = s.program_env()
    for name in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "BROWSER"):
        env.pop(name, None)
    env["XDG_DATA_DIRS"] = "/usr/local/share:/usr/share"
    return env


def scenario_xdg_open(s):
    """A double-click as the openers of a plain window manager do it: once a first start has
    registered this copy, xdg-open (no desktop detected, as under openbox) and then gio open
    each start the program with the document."""
    path = s.write_aef("akte.aef")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - akte.aef")
    data = os.path.join(s.home, ".local", "share")
    cache = os.path.join(data, "applications", "mimeinfo.cache")

    def registered():
        if not os.path.exists(os.path.join(data, "mime", "mime.cache")) or not os.path.exists(cache):
            return False
        with open(cache, encoding="utf-8") as f:
            return f"application/x-kwb-einheitspapier={LOCAL_ENTRY}.desktop" in f.read()
    wait_until("the desktop's databases to know the program", registered, timeout=60)
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code of the first start")

    env = opener_env(s)
    for opener in (["xdg-open", path], ["gio", "open", path]):
        name = opener[0]
        if shutil.which(name) is None:
            raise Failure(f"{name} is not installed")
        log = open(os.path.join(s.workdir, f"{name}.log"), "wb")
        proc = subprocess.Popen(opener, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            window = s.desktop.wait_window(
                f"the program's window with the document, started by {name}", None,
                lambda w: w["title"] == f"{APP} - akte.aef" and is_main_window(w), timeout=60)
            s.desktop.activate(window["id"])
            s.desktop.screenshot(f"opened-by-{name}")
            s.desktop.key("alt+F4")
            s.desktop.wait_no_window(f"the window started by {name} to close", None,
                                     lambda w: w["id"] == window["id"])
            # xdg-open waits for the program it started; gio open returns at once.
            try:
                code = proc.wait(30)
            except subprocess.TimeoutExpired:
                raise Failure(f"{name} did not end after the program") from None
            expect_equal(code, 0, f"exit code of {name}")
        finally:
            end_process(proc)
            log.close()


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, Session, ["--aeftool"]))

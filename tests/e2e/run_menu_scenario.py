#!/usr/bin/env python3
"""The menus and keys of the program on its own X desktop: every menu of the menu bar and
every submenu opened with the mouse and with Alt+letter, each entry's enabled state read
from the screenshot (Fusion draws a disabled entry's text grey) and compared with the
commands' rules; the prompts of hovered entries in the status bar; a walk through the
accelerator table, each key pressed where it applies and its effect checked.

    run_menu_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, wait_until  # noqa: E402
from registry_file import read_registry  # noqa: E402
from box_indices import BOX2  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP, OPEN_DIALOG, START_DIALOG, is_main_window  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session, file_state  # noqa: E402

SCENARIO_SECONDS = 280
DV1_BUTTON_TABS = 4          # the start dialog's fifth picture button is the D.V.1
MENU_BACKGROUND_TOLERANCE = 24
INK = 90                     # enabled text is black; disabled text stays lighter than this
HIGHLIGHTED_INK = 225        # an enabled entry's text on the highlight is white, a grey one's darker
ACTIVE, ACTIVE_GREY = 255, 256   # markers of a highlighted row while the rows are collected
SETTINGS = "software\\jvno\\tarvola-dozave"

# ---------------------------------------------------------------------------------------
# The menus as the resources lay them out: (command id, label) per entry, None for a
# separator, ("sub", label, entries) for a submenu. Labels only name the rows in messages.

SEP = None


def sub(label, entries):
    return ("sub", label, entries)


# The toolbar list the frame puts in place of 59392, with its customise command after it.
TOOLBARS = sub("Symbolleisten und Andockfenster", [(59392, "Standard"), SEP, (126, "Anpassen...")])
VIEW = [TOOLBARS, (59393, "Statusleiste")]
HELP = ("Hilfe", "h", [(57666, "Hilfe Inhalt"), (57670, "Hilfe allgemein"), SEP,
                       (32801, "Homepage im Internet..."), (32803, "Tarvola-Dozave Update vom Internet...")])
FILE_TAIL = [(57616, "Letzte Datei"), SEP, (57664, "Info über Tarvola-Dozave..."), SEP, (57665, "Beenden")]
EDIT_COMMANDS = [(57643, "Rückgängig"), (57635, "Ausschneiden"), (57634, "Kopieren"), (57637, "Einfügen"),
                 (57642, "Alles markieren"), (32773, "Einfügemodus")]
FIELD_STEPS = [(32775, "Nächstes Eingabefeld"), (32777, "Voheriges Eingabefeld")]
FONT_ALIGN = [(32779, "Schrift größer"), (32781, "Schrift kleiner"), (32783, "Schrift fett"), SEP,
              (32785, "Text linksbündig"), (32787, "Text zentriert"), (32789, "Text rechtsbündig")]
PAGES = [(32815, "Nächste Seite"), (32816, "Vorherige Seite"), (32817, "Erste Seite"), (32818, "Letzte Seite"),
         (32819, "Seite hinzufügen")]
DOCUMENT_FILE = ("Datei", "d", [(57600, "Neu"), (57601, "Öffnen..."), (57602, "Schließen"),
                                (57604, "Speichern unter..."), SEP, (57607, "Drucken..."),
                                (57606, "Druckeinrichtung..."), SEP] + FILE_TAIL)
DOCUMENT_VIEW = ("Ansicht", "a", VIEW + [SEP, (32866, "Anzeige größer"), (32867, "Anzeige kleiner")])

MENU_NO_DOCUMENT = [
    ("Datei", "d", [(57600, "Neu"), (57601, "Öffnen..."), (57602, "Schließen"), SEP,
                    (57606, "Druckeinrichtung..."), SEP] + FILE_TAIL),
    ("Optionen", "o", [(32793, "Druckerschriftgrößen korrigieren..."),
                       (32863, "Formularfelder (Einheitspapier) definieren..."), (32840, "Stammdaten..."), SEP,
                       (32842, "Programmvorgaben und Einstellungen...")]),
    ("Ansicht", "a", VIEW),
    HELP,
]

MENU_EINHEITSPAPIER = [
    DOCUMENT_FILE,
    ("Bearbeiten", "b", [(32809, "Vorgaben einfügen..."), SEP] + EDIT_COMMANDS +
     [SEP, (32874, "Warenposition verschieben..."), (32878, "Letzte Formularseite entfernen"), SEP] + FIELD_STEPS +
     [SEP] + FONT_ALIGN + [SEP, (32844, "Felder 3, 5 und 32 aktualisieren")]),
    ("Optionen", "o", [(32840, "Stammdaten..."), (32807, "Formularvorgaben..."), (32791, "Ränder..."),
                       (32793, "Druckerschriftgrößen korrigieren..."), (32863, "Formularfelder definieren..."), SEP,
                       (32842, "Programmvorgaben und Einstellungen...")]),
    ("Formular", "f", PAGES + [SEP, (32846, "0737 / 0738"), (32848, "0747 / 0748"), (32850, "0777 / 0778"),
                               (32852, "0779 / 0780")]),
    DOCUMENT_VIEW,
    HELP,
]

MENU_DV1 = [
    DOCUMENT_FILE,
    ("Bearbeiten", "b", [(32809, "Vorgaben einfügen..."), SEP] + EDIT_COMMANDS +
     [SEP, (32831, "Berechnung der Seite 2,3,4..."), SEP] + FIELD_STEPS + [SEP] + FONT_ALIGN + [SEP]),
    ("Optionen", "o", [(32791, "Ränder..."), (32793, "Druckerschriftgrößen korrigieren..."), SEP,
                       (32842, "Programmvorgaben und Einstellungen...")]),
    # The box 11 (a) switch is in the menu too: desktops may take Ctrl+Alt+Shift+F11.
    ("Formular", "f", PAGES + [SEP, (32834, "Feld 11 (a) umschalten")]),
    DOCUMENT_VIEW,
    HELP,
]

# ---------------------------------------------------------------------------------------
# When each command is enabled, from the commands' update rules. `st` describes the state:
# doc ("eh", "dv1" or None), recent (a file in the recent list), undo (the editor can undo),
# field (the box being edited, Einheitspapier), page, sheets (continuation sheets, or the
# D.V.1's page count), can_add (the last sheet's three goods descriptions hold 4 characters
# each), form (the variant), zoom. None: not checked (it depends on the box's font).

ALWAYS = {126, 57600, 57601, 57606, 57664, 57665, 57666, 57670, 32801, 32803, 32793, 32840, 32842, 32863, 59392,
          59393, "sub"}
DOCUMENT = {57602, 57607, 57635, 57634, 57637, 57642, 32773, 32775, 32777, 32783, 32785, 32787, 32789,
            32791}
EH_ONLY = {32807, 32844, 32874}
# First sheet: the boxes with a picker or preset dialog behind F2; continuation sheets: theirs.
PRESET_FIELDS_FIRST = {0, 1, 2, 6, 10, 18, 21, 26, 27, 29, 30, 31, 32, 34, 35, 36, 39, 40, 43, 44, 45, 46, 50, 52,
                       59, 60, 62, 63, 64, 83, 96}
PRESET_FIELDS_SHEET = {4, 8, 11, 18, 19, 22, 23, 32, 39, 40, 43, 44, 53, 60, 61, 64, 65}
VARIANTS = {32846: 0, 32848: 1, 32850: 2, 32852: 3}


def enabled_rule(cmd, st):
    doc = st.get("doc")
    if cmd in ALWAYS:
        return True
    if cmd == 57616:
        return st.get("recent", False)
    if doc is None:
        return False
    if cmd in DOCUMENT:
        return True
    if cmd == 57643:
        return st["undo"]
    if cmd == 57604:
        # An Einheitspapier is saved under a new name only once it was changed.
        return doc == "dv1" or st["undo"]
    if cmd in (32779, 32781):
        return None
    if cmd == 32866:
        return st["zoom"] < 25
    if cmd == 32867:
        return st["zoom"] > 10
    page, sheets = st["page"], st["sheets"]
    if doc == "eh":
        if cmd in EH_ONLY:
            return True
        if cmd == 32809:
            if st["field"] is None:
                return None
            return st["field"] in (PRESET_FIELDS_FIRST if page == 1 else PRESET_FIELDS_SHEET)
        if cmd == 32878:
            return sheets >= 2
        if cmd in (32816, 32817):
            return page >= 2
        if cmd in (32815, 32818):
            return page - 1 < sheets
        if cmd == 32819:
            return st["can_add"]
        if cmd in VARIANTS:
            return VARIANTS[cmd] != st["form"]
    else:
        if cmd in (32809,):
            return False
        if cmd in (32831, 32819, 32834):
            return True
        if cmd in (32816, 32817):
            return page > 1
        if cmd in (32815, 32818):
            return page < sheets
    raise Failure(f"no rule for command {cmd} in {st}")


# ---------------------------------------------------------------------------------------
# Reading menus from the screen

def wait_popups(s, count, what):
    def there():
        found = s.desktop.popup_windows()
        return found if len(found) == count else None
    return wait_until(what, there, timeout=15)


def highlighted_text_grey(band):
    """Whether the text on a highlighted row is grey: its lightest pixels (the glyphs' cores)
    stay below the white of an enabled entry's text. The band's outline rows are left out."""
    counts = {}
    for _, row, _ in band:
        for px in row:
            counts[px] = counts.get(px, 0) + 1
    fill = max(counts, key=counts.get)
    text = [px for _, row, _ in band[2:-2] for px in row if max(abs(a - b) for a, b in zip(px, fill)) > 40]
    return not text or max(min(px) for px in text) < HIGHLIGHTED_INK


def classify_rows(shot, geo):
    """The rows of a menu popup: a list of ('sep',) or ('item', y0, y1, state) with state
    'enabled', 'disabled', 'active' (the highlighted row of an enabled entry: light text on the
    highlight) or 'active-grey' (a highlighted grey entry: its text stays grey)."""
    _, x, y, w, h = geo
    # The menu's own colour: the commonest in it (the first row may be highlighted).
    counts = {}
    for yy in range(y, y + h, 3):
        for px in shot.row(yy, x, x + w):
            counts[px] = counts.get(px, 0) + 1
    background = max(counts, key=counts.get)
    x0, x1 = x + 3, x + w - 3

    def far(p, q, tol=MENU_BACKGROUND_TOLERANCE):
        return max(abs(a - b) for a, b in zip(p, q)) > tol
    lines = []
    for yy in range(y + 2, y + h - 2):
        row = shot.row(yy, x0, x1)
        differing = [p for p in row if far(p, background)]
        lines.append((yy, row, differing))
    rows, band = [], []

    def close_band():
        if not band:
            return
        y0, y1 = band[0][0], band[-1][0]
        widths = [len(d) for _, _, d in band]
        full = 0.8 * (x1 - x0)
        if y1 - y0 <= 2 and min(widths) > full:
            rows.append(["sep"])
        elif max(widths) > full:
            rows.append(["item", y0, y1, ACTIVE_GREY if highlighted_text_grey(band) else ACTIVE])
        else:
            darkest = min(max(p) for _, _, d in band for p in d)
            previous = rows[-1] if rows else None
            # Umlaut dots and the mnemonic's underline are a row or two apart from the letters.
            if previous and previous[0] == "item" and previous[3] < ACTIVE and y0 - previous[2] <= 3:
                previous[2], previous[3] = y1, min(previous[3], darkest)
            else:
                rows.append(["item", y0, y1, darkest])
        band.clear()

    def separator_line(entry):
        # One grey line across the menu; it may touch the highlighted row above it.
        differing = entry[2]
        first = differing[0]
        return len(differing) > 0.8 * (x1 - x0) and max(first) - min(first) < 8 and 150 < first[0] < 235 and \
            all(px == first for px in differing)

    for entry in lines:
        if entry[2] and separator_line(entry):
            close_band()
            band.append(entry)
            close_band()
        elif entry[2]:
            band.append(entry)
        else:
            close_band()
    close_band()
    rows = [tuple(r) if r[0] == "sep" else
            ("item", r[1], r[2], "active" if r[3] == ACTIVE else "active-grey" if r[3] == ACTIVE_GREY
             else "enabled" if r[3] < INK else "disabled")
            for r in rows]
    return rows


def entries_of(popup_entries):
    """The entries with their row kinds: ('sep',) or the entry itself."""
    entries = [("sep",) if e is SEP else e for e in popup_entries]
    # A menu does not show a separator at its end.
    while entries and entries[-1] == ("sep",):
        entries.pop()
    return entries


def match_rows(rows, entries, where, shot):
    """Pairs each non-separator entry with its screen row; the separators must agree too."""
    items = [r for r in rows if r[0] == "item"]
    wanted = [e for e in entries if e != ("sep",)]
    seps = sum(1 for r in rows if r[0] == "sep")
    expect_equal((len(items), seps), (len(wanted), len(entries) - len(wanted)),
                 f"rows and separators of {where} ({shot.path})")
    return list(zip(wanted, items))


def check_popup(s, geo, entries, st, where, problems, open_subs=True):
    shot = s.desktop.screenshot(where.replace(" ", "-").replace(">", ""))
    pairs = match_rows(classify_rows(shot, geo), entries, where, shot)
    for entry, row in pairs:
        cmd = "sub" if entry[0] == "sub" else entry[0]
        label = entry[1]
        want = enabled_rule(cmd, st)
        seen = row[3] in ("enabled", "active")
        if want is not None and seen != want:
            problems.append(f"{where} > {label}: {'enabled' if seen else 'grey'}, expected "
                            f"{'enabled' if want else 'grey'} ({shot.path})")
    if open_subs:
        for entry, row in pairs:
            if entry[0] != "sub":
                continue
            # Hovering opens the submenu beside its entry.
            s.desktop._run(["xdotool", "mousemove", str(geo[1] + geo[3] // 4 + 20), str((row[1] + row[2]) // 2)])
            found = wait_popups(s, 2, f"the submenu {entry[1]}")
            child = [g for g in found if g[0] != geo[0]][0]
            check_popup(s, child, entries_of(entry[2]), st, f"{where} > {entry[1]}", problems, open_subs=False)
            s.desktop.key("Left")
            wait_popups(s, 1, f"the submenu {entry[1]} to close")
    return pairs


def close_menus(s):
    for _ in range(3):
        if not s.desktop.popup_windows():
            break
        s.desktop.key("Escape")
    wait_until("the menus to close", lambda: not s.desktop.popup_windows(), timeout=10)
    # A menu bar left highlighted by Alt+letter lets go of the keyboard with one more Escape.
    s.desktop.key("Escape")


def walk_menus(s, p, menu, st, problems, prompts=None):
    """Every menu by Alt+letter and by a click on its title; the entries' states against the
    rules. `prompts`: {command: prompt} to check while hovering those entries."""
    main = p.main_window()
    p.focus(main)
    for title, letter, entries in menu:
        s.desktop.key(f"alt+{letter}")
        geo = wait_popups(s, 1, f"the menu {title} (Alt+{letter.upper()})")[0]
        check_popup(s, geo, entries_of(entries), st, f"{title} (Alt+{letter.upper()})", problems)
        close_menus(s)
        # The menu hangs below its title: a click there opens it again.
        s.desktop.click(geo[1] + 12, geo[2] - 10)
        clicked = wait_popups(s, 1, f"the menu {title} (click)")[0]
        expect(abs(clicked[1] - geo[1]) < 4, f"the click opened another menu than {title}: {clicked} vs {geo}")
        pairs = check_popup(s, clicked, entries_of(entries), st, f"{title} (click)", problems, open_subs=False)
        if prompts:
            check_prompts(s, main, clicked, pairs, prompts, title, problems)
        close_menus(s)


# ---------------------------------------------------------------------------------------
# The status bar's message pane

PANE_TOP, PANE_BOTTOM = 18, 4       # the panes' rows, counted from the window's bottom edge
PROMPT_RATIO_SPREAD = 0.05


def pane0(s, main, name, keep=True):
    """The first pane's pixels and the extent of the dark text in it, (bytes, (x0, x1) or None).
    The pane ends at the frame of the second pane: a grey line over all the panes' rows."""
    x, y, w, h = s.desktop.geometry(main["id"])
    shot = s.desktop.screenshot(name, keep=keep)
    bottom = min(y + h, shot.height)
    top, low = bottom - PANE_TOP, bottom - PANE_BOTTOM
    right = x + w - 2
    for xx in range(x + 100, x + w - 2):
        if all(90 <= max(px) < 200 for px in shot.column(xx, top, low)):
            right = xx
            break
    x0, x1 = x + 2, right - 2
    xs = [x0 + n for yy in range(top, low) for n, px in enumerate(shot.row(yy, x0, x1)) if max(px) < 90]
    return shot.region_bytes(x0, top, x1 - x0, low - top), ((min(xs), max(xs)) if xs else None)


def text_width(text):
    """The text's width in the desktop's UI font at a large size, for comparing lengths."""
    font = subprocess.run(["fc-match", "-f", "%{file}", "sans-serif"], stdout=subprocess.PIPE, text=True,
                          timeout=20).stdout
    out = subprocess.run(["convert", "-font", font, "-pointsize", "60", f"label:{text}", "-trim", "-format", "%w",
                          "info:"], stdout=subprocess.PIPE, text=True, timeout=30).stdout
    return int(out)


def check_prompts(s, main, geo, pairs, prompts, title, problems):
    """Hovering an entry, a grey one too, shows its prompt in the first pane: the pane changes
    from what it showed before (the idle "Bereit" or the previous entry's prompt) and settles;
    the text's width is kept for comparing it with the prompt's own (check_prompt_ratios)."""
    seen = prompts.setdefault("_seen", [])
    previous = prompts["_idle"]
    for entry, row in pairs:
        cmd = entry[0]
        if cmd not in prompts:
            continue
        s.desktop._run(["xdotool", "mousemove", str(geo[1] + geo[3] // 4 + 20), str((row[1] + row[2]) // 2)])
        last = [None]

        def settled():
            pixels, ink = pane0(s, main, "prompt", keep=False)
            steady = pixels == last[0]
            last[0] = pixels
            return (pixels, ink) if steady and pixels != previous and ink else None
        try:
            pixels, ink = wait_until(f"the prompt of {entry[1]} in the status bar", settled, timeout=10)
        except Failure as e:
            shot = s.desktop.screenshot(f"no-prompt-{cmd}")
            problems.append(f"{title} > {entry[1]}: {e} ({shot.path})")
            continue
        s.desktop.screenshot(f"prompt-{cmd}")
        previous = pixels
        seen.append((entry[1], prompts[cmd], (ink[1] - ink[0] + 1) / text_width(prompts[cmd])))


def check_prompt_ratios(s, main, prompts, problems):
    """Enough prompts were seen, and each one's width on the screen goes with its text: the
    widths measured against the same texts set in the UI font agree with each other."""
    seen = prompts.get("_seen", [])
    if len(seen) < 5:                # "Bereit" and four prompts
        problems.append(f"too few prompts seen in the status bar: {seen}")
        return
    print("prompts seen (width on screen / width of the text):",
          ", ".join(f"{text!r} {ratio:.3f}" for _, text, ratio in seen))
    ratios = sorted(r for _, _, r in seen)
    middle = ratios[len(ratios) // 2]
    for label, text, ratio in seen:
        if abs(ratio / middle - 1) > PROMPT_RATIO_SPREAD:
            problems.append(f"{label}: the status bar does not show {text!r} (width ratio {ratio:.3f}, "
                            f"others {middle:.3f})")


def idle_pane(s, p, prompts):
    """The first pane without a menu open: "Bereit"."""
    main = p.main_window()
    pixels, ink = wait_until("the status bar's idle text", lambda: (lambda r: r if r[1] else None)(
        pane0(s, main, "idle-pane", keep=False)))
    prompts["_idle"] = pixels
    prompts["_seen"] = [("Bereit", "Bereit", (ink[1] - ink[0] + 1) / text_width("Bereit"))]


# ---------------------------------------------------------------------------------------
# Scenarios

def known_zoom(s, section):
    s.tool("profile", section, "ZoomFactor", "14", registry=s.registry)
    s.tool("profile", "Settings", "WinFormScaledFactorOv", "100", registry=s.registry)


def report(problems):
    if problems:
        raise Failure("menu entries not as their rules say:\n  " + "\n  ".join(problems))


def scenario_menus_no_document(s):
    """No document open: the four menus, their entries' states and some prompts."""
    p = s.start()
    start = p.dialog(START_DIALOG)
    p.focus(start)
    s.desktop.key("Escape")
    p.gone(start)
    p.wait_title(APP)
    problems = []
    # 57616, the empty recent-file list, is grey: its prompt shows all the same.
    prompts = {57600: "Erstellt ein neues Dokument", 57601: "Öffnet ein vorhandenes Dokument",
               57616: "Öffnet dieses Dokument",
               57665: "Beendet das Programm", 32842: "Bearbeitet die Programmvorgaben und Einstellungen",
               32840: "Bearbeitet die Stammdaten der Waren",
               32803: "Sucht im Internet nach einer neuen Programmversion"}
    idle_pane(s, p, prompts)
    walk_menus(s, p, MENU_NO_DOCUMENT, {"doc": None}, problems, prompts)
    check_prompt_ratios(s, p.main_window(), prompts, problems)
    report(problems)


def scenario_menus_einheitspapier(s):
    """An Einheitspapier of one continuation sheet whose goods descriptions are filled: the
    menus on the first sheet with box 2 being edited; then with a text typed (undo), and
    after a sheet was added (the last page of two continuation sheets)."""
    known_zoom(s, "EHForm_Defaults")
    path = os.path.join(s.docs, "menu.aef")
    s.tool("write", path, "1", "2:11=Kaffee", "2:32=Tee, grün", "2:53=Kakao")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - menu.aef")
    p.focus(main)
    s.map_sheet("opened")
    s.click_box(BOX2)
    s.wait_editing(BOX2)
    problems = []
    st = {"doc": "eh", "recent": True, "undo": False, "field": BOX2, "page": 1, "sheets": 1, "can_add": True,
          "form": 1, "zoom": 14}
    prompts = {32815: "Zeigt die nächste Formularseite", 32819: "Fügt eine Formularseite hinzu",
               32816: "Zeigt die vorherige Formularseite",  # grey on the first page
               32850: "Stellt das Formular auf die Vordrucke 0777 / 0778 um",
               32874: "Verschiebt eine Warenposition", 32818: "Zeigt die letzte Formularseite"}
    idle_pane(s, p, prompts)
    walk_menus(s, p, MENU_EINHEITSPAPIER, st, problems, prompts)
    check_prompt_ratios(s, main, prompts, problems)

    s.desktop.type("Absender")
    st["undo"] = True
    walk_menus(s, p, [MENU_EINHEITSPAPIER[1]], st, problems)
    s.desktop.key("F10")          # a second continuation sheet, shown as the last page
    st.update(page=3, sheets=2, can_add=False, field=None, undo=False)
    walk_menus(s, p, [MENU_EINHEITSPAPIER[3]], st, problems)
    report(problems)


def new_dv1(s):
    p = s.start()
    start = p.dialog(START_DIALOG)
    p.focus(start)
    s.desktop.key(*["Tab"] * DV1_BUTTON_TABS)
    s.desktop.key("Return")
    p.gone(start)
    main = p.main_window()
    p.focus(main)
    wait_until("a D.V.1 in the title", lambda: (p.title() or "").startswith(f"{APP} - DV1form"))
    return p, main


def scenario_menus_dv1(s):
    """A new D.V.1 (two pages): its menus on the first page, then on the last."""
    known_zoom(s, "DV1Form_Defaults")
    p, main = new_dv1(s)
    problems = []
    st = {"doc": "dv1", "recent": False, "undo": False, "page": 1, "sheets": 2, "zoom": 14}
    prompts = {32831: "Berechnet die Seiten 2, 3, 4 ...", 32791: "Stellt die Druckränder ein",
               32817: "Zeigt die erste Formularseite",
               32834: "Schaltet Feld 11 (a) zwischen Rechnungswährung und Landeswährung um",
               57604: "Speichert das aktive Dokument unter einem neuen Namen",
               57643: "Macht die letzte Änderung rückgängig"}  # grey: nothing typed yet
    idle_pane(s, p, prompts)
    walk_menus(s, p, MENU_DV1, st, problems, prompts)
    check_prompt_ratios(s, main, prompts, problems)
    s.desktop.key("ctrl+End")
    st["page"] = 2
    walk_menus(s, p, [MENU_DV1[3]], st, problems)
    report(problems)


# ---------------------------------------------------------------------------------------
# The accelerator table's keys

def dialog_by_key(s, p, keys, titles, what):
    """Presses the keys; a dialog with one of the titles opens; Escape closes it again."""
    before = {w["id"] for w in p.windows()}
    s.desktop.key(*keys)

    def opened():
        for w in p.windows():
            if w["id"] not in before and w["title"] in titles:
                return w
        return None
    try:
        window = wait_until(f"{what} after {'+'.join(keys)}", opened, timeout=20)
    except Failure as e:
        seen = [(w["title"], w["type"]) for w in p.windows()]
        raise Failure(f"{e}; windows of the program: {seen}") from None
    s.desktop.screenshot(what.replace(" ", "-"))
    close_by_escape(s, p, window)
    return window


def close_by_escape(s, p, window):
    """Escape until the window goes: in a dialog being edited the first one ends the edit."""
    for attempt in range(3):
        p.focus(window)
        s.desktop.key("Escape")
        try:
            p.gone(window, timeout=5 if attempt < 2 else 20)
            return
        except Failure:
            if attempt == 2:
                raise


def save_and_read(s, path):
    before = file_state(path) if os.path.exists(path) else None
    s.desktop.key("ctrl+s")
    s.wait_file(path, since=before)
    return s.read_aef(path)


def blue_extent(s, field, name):
    """The horizontal extent of the field text drawn in a box (blue ink)."""
    shot = s.desktop.screenshot(name)
    x0, y0, x1, y1 = (int(v) for v in s.box_on_screen(field))
    xs = []
    for yy in range(y0 + 3, y1 - 2):
        for n, px in enumerate(shot.row(yy, x0 + 3, x1 - 3)):
            if px[2] > px[0] + 80 and px[2] > px[1] + 80:
                xs.append(x0 + 3 + n)
    return (min(xs), max(xs), x0, x1) if xs else None


def formular_state(s, p, st, where, problems):
    """The Formular menu by Alt+F, its page entries compared with the state."""
    s.desktop.key("alt+f")
    geo = wait_popups(s, 1, "the Formular menu")[0]
    check_popup(s, geo, entries_of(MENU_EINHEITSPAPIER[3][2]), st, where, problems)
    close_menus(s)


def scenario_accelerators(s):
    """The keys of the accelerator table on an Einheitspapier: zoom, the edit keys, undo,
    alignment, field steps, F2, F7, F8, F9, Ctrl+P, Ctrl+N, Ctrl+O, Ctrl+S, F10, the page keys,
    F6 and Ctrl+F6 between two documents, Ctrl+F4, Ctrl+Alt+Shift+P and I."""
    known_zoom(s, "EHForm_Defaults")
    path = os.path.join(s.docs, "tasten.aef")
    s.tool("write", path, "0", "2:11=Kaffee", "2:32=Tee, grün", "2:53=Kakao")
    other = s.write_aef("zweite.aef")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - tasten.aef")
    p.focus(main)
    problems = []

    # Ctrl+Numpad plus and minus: the sheet grows and shrinks.
    def width():
        box = s.current_box(s.desktop.screenshot("zoom", keep=False))
        return box[2] - box[0] if box else None
    start = wait_until("the box being edited", width)
    s.desktop.key("ctrl+KP_Add")
    wait_until("a bigger sheet", lambda: (lambda w: w if w and w > start else None)(width()))
    s.desktop.key("ctrl+KP_Subtract")
    wait_until("the sheet at its size again", lambda: width() == start)

    # The edit keys on box 2, checked in the saved file.
    s.map_sheet("opened")
    s.click_box(BOX2)
    s.wait_editing(BOX2)
    s.desktop.type("Alpha")
    s.desktop.key("ctrl+a", "ctrl+c", "End", "ctrl+v")           # AlphaAlpha
    s.desktop.key("ctrl+a", "ctrl+x")                            # (empty), clipboard AlphaAlpha
    s.desktop.key("shift+Insert")                                # AlphaAlpha
    s.desktop.key("ctrl+a", "ctrl+Insert", "End", "ctrl+v")      # AlphaAlphaAlphaAlpha
    s.desktop.key("ctrl+a", "shift+Delete")                      # (empty)
    s.desktop.key("ctrl+v")                                      # AlphaAlphaAlphaAlpha
    s.desktop.type("Z")
    s.desktop.key("alt+BackSpace")                               # the Z undone
    expect_equal(save_and_read(s, path).get((1, BOX2)), "Alpha" * 4, "box 2 after the edit keys")

    # Ctrl+R, Ctrl+Z, Ctrl+L: the text drawn right, centred, left once the box is left;
    # Tab leaves it, Shift+Tab comes back.
    after_box2 = None
    for key, where in (("ctrl+r", "right"), ("ctrl+z", "centre"), ("ctrl+l", "left")):
        s.desktop.key(key, "Tab")
        box = wait_until("the editor in the next box", lambda: (lambda b: b if b and abs(
            b[0] - s.box_on_screen(BOX2)[0]) + abs(b[1] - s.box_on_screen(BOX2)[1]) > 8 else None)(
            s.current_box(s.desktop.screenshot("next", keep=False))))
        after_box2 = after_box2 or box
        expect(abs(box[0] - after_box2[0]) < 4 and abs(box[1] - after_box2[1]) < 4,
               f"Tab went elsewhere: {box} vs {after_box2}")
        ink = wait_until("the text of box 2", lambda: blue_extent(s, BOX2, f"aligned-{where}"))
        left, right, x0, x1 = ink
        middle = (x0 + x1) / 2
        placed = {"right": x1 - right < 20 and left > middle, "left": left - x0 < 20 and right < middle,
                  "centre": abs((left + right) / 2 - middle) < 12}[where]
        if not placed:
            problems.append(f"{key}: box 2 text at {left}-{right} in {x0}-{x1}, not {where}")
        s.desktop.key("shift+Tab")
        s.wait_editing(BOX2)

    # F2 on box 2: the address table does not exist yet (a message says so); asked whether
    # to make it and answered Ja, it is made and the picker opens on it.
    s.desktop.key("F2")
    for key, name in (("Return", "address-table-missing"), ("alt+j", "address-table-question")):
        box = p.message_box()
        s.desktop.screenshot(name)
        p.focus(box)
        s.desktop.key(key)
        p.gone(box)
    picker = p.dialog("Adressdaten")
    s.desktop.screenshot("the-box-2-picker")
    p.focus(picker)
    s.desktop.key("Escape")
    p.gone(picker)
    p.focus(main)
    s.wait_editing(BOX2)

    # F7, F8, F9, Ctrl+P, Ctrl+N, Ctrl+O, the service keys.
    for keys, titles, what in (
            (["F7"], {"Stammdatenauswahl", "Stammdateneingabe"}, "the master data"),
            (["F8"], {"Voreinstellungen und Vorgabetexte (Einheitspapier)"}, "the presets"),
            (["F9"], {"Ränder bei Ausdruck (Einheitspapier)"}, "the margins"),
            (["ctrl+n"], {START_DIALOG}, "the start dialog"),
            (["ctrl+o"], {OPEN_DIALOG}, "the open dialog"),
            (["ctrl+alt+shift+p"], {"Druckbereich-Korrektur"}, "the print-area correction"),
            (["ctrl+alt+shift+i"], {"Interne Programminformationen"}, "the system information")):
        try:
            dialog_by_key(s, p, keys, titles, what)
        except Failure as e:
            problems.append(str(e))
            close_stray_dialogs(s, p)
        try:
            p.focus(main)
        except Failure as e:
            problems.append(f"after {what}: {e}; windows of the program: "
                            f"{[(w['title'], w['type']) for w in p.windows()]}")
            report(problems)

    # Ctrl+P: the margins sheet first, confirmed, then the print dialog.
    try:
        s.desktop.key("ctrl+p")
        sheet = p.dialog("Ränder bei Ausdruck (Einheitspapier)")
        p.focus(sheet)
        s.desktop.key("Return")
        p.gone(sheet)
        printing = p.dialog("Einheitspaier bedrucken")
        s.desktop.screenshot("the-print-dialog")
        close_by_escape(s, p, printing)
    except Failure as e:
        problems.append(f"Ctrl+P: {e}")
        close_stray_dialogs(s, p)
    p.focus(main)

    # F10 adds a sheet (saved: two continuation sheets), then the page keys.
    s.desktop.key("F10")
    st = {"doc": "eh", "recent": True, "undo": False, "field": None, "sheets": 2, "can_add": False, "form": 0,
          "zoom": 14}
    for key, page in (("", 3), ("ctrl+Home", 1), ("ctrl+Right", 2), ("ctrl+End", 3), ("ctrl+Left", 2)):
        if key:
            s.desktop.key(key)
        formular_state(s, p, dict(st, page=page), f"Formular after {key or 'F10'}", problems)
    expect_equal(save_and_read(s, path).get("sheets"), 2, "continuation sheets after F10")

    # F6, Shift+F6, Ctrl+F6 and Ctrl+Shift+F6 between two documents; Ctrl+F4 closes the active one.
    s.desktop.key("ctrl+o")
    dialog = p.dialog(OPEN_DIALOG)
    p.focus(dialog)
    s.desktop.key("ctrl+a")
    s.desktop.type(other)
    s.desktop.key("Return")
    p.gone(dialog)
    p.wait_title(f"{APP} - zweite.aef")
    p.focus(main)
    s.desktop.key("F6")
    p.wait_title(f"{APP} - tasten.aef")
    s.desktop.key("shift+F6")
    p.wait_title(f"{APP} - zweite.aef")
    s.desktop.key("ctrl+F6")
    p.wait_title(f"{APP} - tasten.aef")
    s.desktop.key("ctrl+shift+F6")
    p.wait_title(f"{APP} - zweite.aef")
    s.desktop.key("ctrl+F4")
    p.wait_title(f"{APP} - tasten.aef")
    report(problems)


def close_stray_dialogs(s, p):
    """After a failed step: whatever dialog it left open goes with Escape, so the walk goes on."""
    for w in p.windows():
        if not is_main_window(w):
            try:
                p.focus(w)
                s.desktop.key("Escape")
                p.gone(w, timeout=10)
            except Failure:
                pass


def dv1_dump(s, path):
    r = subprocess.run([s.dv1tool, "dump", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30,
                       env={"PATH": os.environ.get("PATH", ""), "HOME": s.home, "QT_QPA_PLATFORM": "offscreen",
                            "KWB_REGISTRY_DIR": os.path.join(s.workdir, "tool-registry")})
    if r.returncode:
        raise Failure(f"dv1tool dump: {r.stderr.decode(errors='replace')}")
    return r.stdout.decode()


def flag_11a(s):
    user = read_registry(os.path.join(s.registry, "user.reg"))
    return user.get(SETTINGS + "\\dv1form_defaults", {}).get("flag_dv1_11a", 0)


def scenario_accelerators_dv1_and_resets(s):
    """The D.V.1's keys: F3 calculates, Ctrl+Alt+Shift+F11 switches box 11 (a), which its
    menu entry switches back; the three registry resets answered Cancel change nothing, one
    answered OK deletes its key and ends the program; Alt+F4 ends it."""
    known_zoom(s, "DV1Form_Defaults")
    p, main = new_dv1(s)
    problems = []
    s.desktop.key("ctrl+alt+shift+F11")
    try:
        wait_until("box 11 (a) switched by Ctrl+Alt+Shift+F11", lambda: flag_11a(s) == 1, timeout=10)
    except Failure as e:
        problems.append(str(e))
    # The menu entry reaches the command whatever the desktop does with the key.
    before = flag_11a(s)
    s.desktop.key("alt+f")
    geo = wait_popups(s, 1, "the Formular menu")[0]
    pairs = match_rows(classify_rows(s.desktop.screenshot("dv1-formular"), geo), entries_of(MENU_DV1[3][2]),
                       "Formular", s.desktop.screenshot("dv1-formular", keep=False))
    row = [r for e, r in pairs if e[0] == 32834][0]
    s.desktop.click(geo[1] + 40, (row[1] + row[2]) // 2)
    wait_until("box 11 (a) switched by its menu entry", lambda: flag_11a(s) == (0 if before == 1 else 1),
               timeout=10)

    # F3: the amount typed on page 3 is normalised and summed (F10 adds page 3).
    s.desktop.key("F10")
    s.desktop.type("1")
    s.desktop.key("Tab", "Tab", "Tab", "Tab")
    s.desktop.type("1234,5")
    s.desktop.key("F3")
    s.desktop.key("ctrl+s")
    save = p.dialog("Speichern unter")
    path = os.path.join(s.docs, "f3.fdv")
    p.focus(save)
    s.desktop.key("ctrl+a")
    s.desktop.type(path)
    s.desktop.key("Return")
    s.wait_file(path)
    p.gone(save)
    dump = dv1_dump(s, path)
    expect("3\t4\t1.234,50" in dump, f"F3 did not calculate: {dump!r}")

    # The resets answered Cancel: nothing deleted, the program runs on.
    p.focus(main)
    for key in ("ctrl+alt+shift+r", "ctrl+alt+shift+m", "ctrl+alt+shift+f"):
        s.desktop.key(key)
        box = p.message_box()
        s.desktop.screenshot("reset-" + key[-1])
        p.focus(box)
        s.desktop.key("Escape")
        p.gone(box)
        expect(p.alive(), f"the program ended after {key} answered Cancel")
    user = read_registry(os.path.join(s.registry, "user.reg"))
    expect(SETTINGS + "\\settings" in user, "the settings were deleted by a cancelled reset")

    # Ctrl+Alt+Shift+F answered OK: the font key goes, the program ends without a prompt.
    s.tool("profile", "Font", "Probe", "1", registry=s.registry)
    s.desktop.key("ctrl+alt+shift+f")
    box = p.message_box()
    p.focus(box)
    s.desktop.key("Return")
    expect_equal(p.wait_exit(), 0, "exit code after the font reset")
    user = read_registry(os.path.join(s.registry, "user.reg"))
    expect(SETTINGS + "\\font" not in user, "the font settings are still there")
    expect(SETTINGS + "\\settings" in user, "the font reset deleted other settings")

    # Alt+F4 ends the program.
    p = s.start()
    start = p.dialog(START_DIALOG)
    p.focus(start)
    s.desktop.key("Escape")
    p.gone(start)
    p.focus(p.main_window())
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code after Alt+F4")
    report(problems)


class MenuSession(Session):
    def __init__(self, args):
        super().__init__(args)
        self.dv1tool = os.path.abspath(args.dv1tool)


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, MenuSession, ["--aeftool", "--dv1tool"], SCENARIO_SECONDS))

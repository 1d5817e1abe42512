#!/usr/bin/env python3
"""End-to-end scenarios of settings that cannot be stored: with the registry folder made
read-only while the program runs, a print offset changed in the margins sheet (F9) is told
once in a message box, the program goes on, the window state that cannot be stored at the
end either is not told a second time, and the registry file stays as it was; a kept lock,
a linked user.reg, and a FIFO in its place.

    run_settings_scenario.py --program P --aeftool T --workdir DIR SCENARIO
"""

import fcntl
import os
import stat
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_until  # noqa: E402
from run_print_scenario import MARGINS_EH, margin_buttons  # noqa: E402
from scenario_checks import expect, expect_equal  # noqa: E402
from scenario_program import APP  # noqa: E402
from scenario_runner import run_main  # noqa: E402
from scenario_session import Session  # noqa: E402


def message_boxes(p):
    return [w for w in p.windows() if w["title"] == APP and "DIALOG" in w["type"]]


def dismiss_one_message(s, p, shot, timeout=30):
    """Exactly one message box is open: it is shown, then closed with Return."""
    box = p.message_box(timeout=timeout)
    s.desktop.screenshot(shot)
    expect_equal(len(message_boxes(p)), 1, "message boxes open")
    p.focus(box)
    s.desktop.key("Return")
    p.gone(box)


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def open_with_settings(s):
    """A document opened, and the registry file once the program has stored what it stores
    at its start: (program, main window, path of user.reg, its bytes).

    The start stores its settings in one write, after the window has been painted and the
    program registered beside it; the file is already there before (the scenario's own
    profile value), so its bytes count only once the opened document is in its recent-file
    list, which that write brings."""
    path = s.write_aef("rand.aef")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - rand.aef")
    user_reg = os.path.join(s.registry, "user.reg")
    listed = ("/" + os.path.basename(path) + '"\n').encode()
    wait_until("the start's settings in the registry file", lambda: listed in read_bytes(user_reg))
    return p, main, user_reg, read_bytes(user_reg)


def change_two_offsets(s, p, main, timeout=None):
    """F9, the right and the down offset buttons clicked, the margins sheet confirmed."""
    p.focus(main)
    s.desktop.key("F9")
    sheet = p.dialog(MARGINS_EH)
    buttons = margin_buttons(s, sheet, "margins")
    s.desktop.click(*buttons["R"])
    s.desktop.click(*buttons["U"])
    # Return on the focused "U" would click it once more: first on to the check box.
    p.focus(sheet)
    s.desktop.key("Tab", "Return")
    if timeout:
        p.gone(sheet, timeout=timeout)
    else:
        p.gone(sheet)


def scenario_readonly_settings(s):
    p, main, user_reg, before = open_with_settings(s)
    os.chmod(s.registry, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
    try:
        change_two_offsets(s, p, main)
        dismiss_one_message(s, p, "offset-not-stored")

        # The program goes on: the margins sheet opens again, with no second message first;
        # cancelled, it stores nothing and tells nothing.
        p.focus(main)
        s.desktop.key("F9")
        sheet = p.dialog(MARGINS_EH)
        expect_equal(len(message_boxes(p)), 0, "message boxes after the first was closed")
        p.focus(sheet)
        s.desktop.key("Escape")
        p.gone(sheet)

        # At the end the window state cannot be stored in the same file either: the clerk
        # knows already, and the program ends without a second message.
        p.focus(main)
        s.desktop.key("alt+F4")
        expect_equal(p.wait_exit(), 0, "exit code")
        expect(open(user_reg, "rb").read() == before, "the registry file changed")
        expect(not [n for n in os.listdir(s.registry) if n.endswith(".tmp")], "a temporary file was left")
    finally:
        os.chmod(s.registry, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)


def scenario_locked_settings(s):
    """Another program keeps the settings' lock: a print offset changed in the margins sheet
    is told as not stored once the program has waited (10 s for each store), the program goes
    on, and the registry file stays as it was."""
    p, main, user_reg, _ = open_with_settings(s)
    with open(os.path.join(s.registry, "registry.lock"), "a+b") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        # Read under the lock: from here on, a change is a write past it.
        before = read_bytes(user_reg)
        # Each offset button stores at once, and each store waits its 10 s for the lock.
        change_two_offsets(s, p, main, timeout=90)
        dismiss_one_message(s, p, "offset-not-stored", timeout=90)
        expect(open(user_reg, "rb").read() == before, "the registry file changed")
    # The lock given back, the program stores its settings again.
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")
    expect(not [n for n in os.listdir(s.registry) if n.endswith(".tmp")], "a temporary file was left")


def scenario_linked_settings(s):
    """user.reg is a link to a file kept elsewhere: the program's settings go into that file,
    and user.reg is still the link afterwards."""
    kept = os.path.join(s.workdir, "anderswo")
    os.makedirs(kept)
    target = os.path.join(kept, "user.reg")
    with open(target, "wb") as f:
        f.write(b"WINE REGISTRY Version 2\n")
    user_reg = os.path.join(s.registry, "user.reg")
    os.symlink(target, user_reg)
    path = s.write_aef("rand.aef")
    p = s.start(path)
    main = p.main_window()
    p.wait_title(f"{APP} - rand.aef")
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")
    expect(os.path.islink(user_reg), "user.reg is no longer a link")
    expect(b"Tarvola" in open(target, "rb").read(), "the program's settings are not in the link's target")


def scenario_fifo_settings(s):
    """A FIFO where user.reg belongs: the program starts without waiting for a writer, tells
    that the settings file is no ordinary file, opens the document, and leaves the FIFO as it
    was."""
    user_reg = os.path.join(s.registry, "user.reg")
    path = s.write_aef("rand.aef")
    os.makedirs(s.registry, exist_ok=True)
    os.mkfifo(user_reg)
    # No setting can be stored beforehand: the splash comes, as with a fresh registry.
    p = s.start(path, splash=True)
    dismiss_one_message(s, p, "settings-not-regular")
    main = p.main_window()
    p.wait_title(f"{APP} - rand.aef")
    splash = s.desktop.wait_window("the splash", p.pid, lambda w: "SPLASH" in w["type"], timeout=10)
    geo = s.desktop.geometry(splash["id"])
    s.desktop.click(geo[0] + geo[2] // 2, geo[1] + geo[3] // 2)
    p.gone(splash)
    s.desktop.screenshot("document-open")
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code")
    expect(stat.S_ISFIFO(os.lstat(user_reg).st_mode), "user.reg is no longer the FIFO")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}

if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, Session, ["--aeftool"]))

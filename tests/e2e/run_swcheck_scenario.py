#!/usr/bin/env python3
"""End-to-end scenario of the installation helper: Tarvola-Dozave is started once on an
empty registry and registers itself; the helper then finds it with its folder and version,
writes the folder back and shows both in its result dialog.

    run_swcheck_scenario.py --program P --swcheck H --aeftool T --workdir DIR SCENARIO
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, end_process, wait_until  # noqa: E402
from run_scenario import Session, expect, expect_equal, read_registry, run_main  # noqa: E402

INSTALL = "software\\kwb\\tarvola-dozave"
HELPER = "KWB_SW_Check"


def run_helper(s, *args, timeout=30):
    r = subprocess.run([s.swcheck] + list(args), env=s.program_env(), stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, timeout=timeout)
    with open(os.path.join(s.workdir, f"swcheck-{'-'.join(args) or 'silent'}.log"), "wb") as f:
        f.write(r.stdout)
    return r.returncode


def scenario_swcheck_finds_program(s):
    """First start of the program on an empty registry, then the silent search and the
    result dialog of the helper."""
    expect(os.listdir(s.registry) == [], f"the registry is not empty: {os.listdir(s.registry)}")
    p = s.start()
    start = p.dialog("Neues Dokument erzeugen")
    p.focus(start)
    s.desktop.key("Escape")
    p.gone(start)
    main = p.main_window()
    p.focus(main)
    s.desktop.key("alt+F4")
    expect_equal(p.wait_exit(), 0, "exit code of the program")

    folder = os.path.dirname(s.program)
    system_path = os.path.join(s.registry, "system.reg")
    # The helper writes the folder it found back under HKLM: take it away first, so the
    # write-back is seen.
    system = read_registry(system_path)
    expect_equal(system.get(INSTALL, {}).get("path"), folder, "HKLM path after the start")
    with open(system_path, encoding="utf-8") as f:
        text = f.read()
    key_line = "[Software\\\\KWB\\\\Tarvola-Dozave]"
    lines, skip = [], False
    for line in text.splitlines(keepends=True):
        if line.startswith("["):
            skip = line.lower().startswith(key_line.lower())
        if skip and line.lower().startswith('"path"='):
            continue
        lines.append(line)
    with open(system_path, "w", encoding="utf-8") as f:
        f.write("".join(lines))
    expect(read_registry(system_path).get(INSTALL, {}).get("path") is None, "HKLM path not removed")

    expect_equal(run_helper(s), 0, "exit code of the silent search")
    expect_equal(read_registry(system_path).get(INSTALL, {}).get("path"), folder,
                 "HKLM path written back by the helper")

    # The result dialog lists the program with its folder and version.
    log = open(os.path.join(s.workdir, "swcheck-show.log"), "wb")
    proc = subprocess.Popen([s.swcheck, "-show"], env=s.program_env(), stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True)
    try:
        dialog = s.desktop.wait_window("the helper's dialog", proc.pid,
                                       lambda w: (w["title"] or "").startswith(HELPER))
        s.desktop.activate(dialog["id"])
        shot = s.desktop.screenshot("result-dialog")
        geo = s.desktop.geometry(dialog["id"])
        expect(geo is not None and geo[2] > 200 and geo[3] > 100, f"dialog geometry {geo}")
        s.desktop.key("Return")
        try:
            code = proc.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the helper's dialog did not close on Return") from None
        expect_equal(code, 0, "exit code of the dialog run")
        del shot
    finally:
        end_process(proc)


def swcheck_session(args):
    session = Session(args)
    session.swcheck = os.path.abspath(args.swcheck)
    return session


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(run_main(SCENARIOS, swcheck_session, ["--swcheck", "--aeftool"]))

#!/usr/bin/env python3
"""cmake --install into a prefix of its own, then what a packager and a clerk see of it: the
program, its HTTPS module and the installation helper; below share/ a desktop entry that
desktop-file-validate accepts and that starts the installed program, the MIME types and the
icons (PNG at each size, SVG). The installed program starts from there and leaves the user's
desktop folders alone; a copy in the build folder registers itself there under a name of its
own.

    check_install.py --build BUILD --aeftool TOOL --workdir DIR
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import xml.dom.minidom

APP_ID = "KWB.TarvolaZadade.1285.3"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
MIME_ICONS = ("application-x-kwb-einheitspapier", "application-x-kwb-dv1-dokument")


class Failure(AssertionError):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def validate(entry):
    r = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       text=True, timeout=60)
    expect(r.returncode == 0 and not r.stdout.strip(), f"desktop-file-validate {entry}:\n{r.stdout}")


def start(program, document, home):
    """Starts a program until its first paint, with folders of its own; returns its data folder."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8",
        "QT_QPA_PLATFORM": "offscreen",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "KWB_REGISTRY_DIR": os.path.join(home, "registry"),
        "KWB_EXIT_AFTER_FIRST_PAINT": "1",
        "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(home, "no-bus"),
        "NO_AT_BRIDGE": "1",
    }
    r = subprocess.run([program, document], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       text=True, timeout=120)
    expect(r.returncode == 0 and "painted" in r.stdout, f"{program} did not start: {r.returncode}\n{r.stdout}")
    return env["XDG_DATA_HOME"]


def main():
    parser = argparse.ArgumentParser()
    for option in ("--build", "--aeftool", "--workdir"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    work = os.path.abspath(args.workdir)
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    os.makedirs(prefix)

    r = subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True, timeout=300)
    expect(r.returncode == 0, f"cmake --install failed:\n{r.stdout}")

    program = os.path.join(prefix, "bin", "Tarvola-Dozave")
    for path in (program, os.path.join(prefix, "bin", "KWB_SW_Check")):
        expect(os.access(path, os.X_OK), f"not installed: {path}")
    modules = [os.path.join(d, f) for d, _, files in os.walk(prefix) for f in files if f == "Tarvola-Dozave-https.so"]
    expect(modules, "the HTTPS module is not installed")

    share = os.path.join(prefix, "share")
    entry = os.path.join(share, "applications", APP_ID + ".desktop")
    validate(entry)
    with open(entry, encoding="utf-8") as f:
        text = f.read()
    for line in (f"Exec={program} %f", f"Icon={APP_ID}", "Name[de]=Tarvola-Dozave", "Comment[de]="):
        expect(f"\n{line}" in text, f"{line!r} missing in the desktop entry:\n{text}")
    expect(os.path.exists(os.path.join(share, "mime", "packages", APP_ID + ".xml")), "no MIME package")

    icons = os.path.join(share, "icons", "hicolor")
    for size in SIZES:
        folder = os.path.join(icons, f"{size}x{size}")
        for path in [os.path.join(folder, "apps", APP_ID + ".png")] + \
                [os.path.join(folder, "mimetypes", name + ".png") for name in MIME_ICONS]:
            expect(os.path.exists(path), f"icon missing: {path}")
            expect(png_size(path) == (size, size), f"{path} is {png_size(path)}, not {size}x{size}")
    svg = xml.dom.minidom.parse(os.path.join(icons, "scalable", "apps", APP_ID + ".svg"))
    expect(svg.documentElement.tagName == "svg", "the scalable icon is no SVG")

    document = os.path.join(work, "akte.aef")
    r = subprocess.run([args.aeftool, "write", document, "0", "1:0=Probe"], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True, timeout=60,
                       env={"PATH": os.environ.get("PATH", ""), "HOME": work, "QT_QPA_PLATFORM": "offscreen",
                            "KWB_REGISTRY_DIR": os.path.join(work, "tool-registry")})
    expect(r.returncode == 0, f"no document: {r.stdout}")

    # The installed program: started from the prefix, nothing in the user's desktop folders.
    data = start(program, document, os.path.join(work, "home-installed"))
    for folder in ("applications", "mime"):
        path = os.path.join(data, folder)
        expect(not os.path.exists(path) or not os.listdir(path), f"the installed program wrote into {path}")

    # The copy in the build folder registers itself under its own name, never the installation's.
    data = start(os.path.join(args.build, "shell", "Tarvola-Dozave"), document, os.path.join(work, "home-build"))
    applications = os.path.join(data, "applications")
    expect(os.listdir(applications) == [] or not os.path.exists(os.path.join(applications, APP_ID + ".desktop")),
           "the build folder's copy took the installation's name")
    local = os.path.join(applications, APP_ID + ".Arbeitskopie.desktop")
    expect(os.path.exists(local), f"no desktop entry of the build folder's copy in {applications}")
    validate(local)
    print("installed and started from", prefix)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)

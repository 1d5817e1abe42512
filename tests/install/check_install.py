#!/usr/bin/env python3
"""cmake --install into a prefix of its own, then what a packager and a clerk see of it: the
program, its HTTPS module and the installation helper, which answer --help and --version
without a display; their manual pages; below share/ a desktop entry that
desktop-file-validate accepts and that starts the installed program, the MIME types that
know a document by its first bytes too, AppStream metainfo that appstreamcli accepts, and
the icons (PNG at each size, SVG). The installed program starts from there and leaves the
user's desktop folders alone; a copy in the build folder registers itself there under a name
of its own.

With --other-user the install runs as the user nobody, who may read the build tree but not
write into it (but CMake's own install_manifest.txt): the install writes nothing there. That
needs root, and a build tree that nobody may read; otherwise the check is skipped (exit
code 77).

    check_install.py --build BUILD --aeftool TOOL --corpus FUZZ_CORPUS --version VERSION
                     --workdir DIR [--other-user]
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
METAINFO_ID = "example.jvn_software.tarvola_dozave"
PROGRAMS = ("Tarvola-Dozave", "KWB_SW_Check")
NOBODY = 65534
SKIPPED = 77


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


def run_checked(command, what, timeout=120, **kwargs):
    r = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=timeout, **kwargs)
    expect(r.returncode == 0, f"{what}: exit code {r.returncode}\n{r.stdout}")
    return r.stdout


def check_terminal_options(prefix, version, home):
    """--help and --version print and end, with no display and nothing written."""
    os.makedirs(home)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8",
           "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "KWB_REGISTRY_DIR": os.path.join(home, "registry")}
    for name in PROGRAMS:
        program = os.path.join(prefix, "bin", name)
        for option, starts in (("--version", f"{name} {version}\n"), ("--help", f"Aufruf: {name} ")):
            out = run_checked([program, option], f"{name} {option}", env=env)
            expect(out.startswith(starts), f"{name} {option} printed:\n{out}")
            if option == "--help":
                expect("--version" in out and f"man {name}" in out, f"{name} --help printed:\n{out}")
            else:
                expect(out == starts, f"{name} --version printed more than its version:\n{out}")
    expect(os.listdir(home) == [], f"--help or --version wrote into {home}: {os.listdir(home)}")


def check_manual_pages(share):
    for name in PROGRAMS:
        page = os.path.join(share, "man", "man1", name + ".1")
        expect(os.path.exists(page), f"no manual page: {page}")
        # groff's warnings are what a packager's checks report of a manual page.
        out = run_checked(["groff", "-t", "-man", "-ww", "-z", page], f"groff {page}")
        expect(not out.strip(), f"groff warns on {page}:\n{out}")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        expect(f"\n.SH NAME\n{name} \\- " in text, f"{page} has no NAME line for {name}")
        for option in ("--help", "--version"):
            expect(option.replace("-", "\\-") in text, f"{page} does not describe {option}")


def check_metainfo(share):
    metainfo = os.path.join(share, "metainfo", METAINFO_ID + ".metainfo.xml")
    out = run_checked(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo], f"appstreamcli {metainfo}")
    expect("Validation was successful" in out, out)
    launchable = xml.dom.minidom.parse(metainfo).getElementsByTagName("launchable")[0].firstChild.data
    expect(os.path.exists(os.path.join(share, "applications", launchable)),
           f"the metainfo launches {launchable}, which is not installed")


def check_mime_magic(share, corpus, document, work):
    """A document without its extension is known by its first bytes (xdg-mime, as a file
    manager asks), the older signatures the program reads included."""
    cases = [(document, "application/x-kwb-einheitspapier")]
    for folder, mime in (("aef", "application/x-kwb-einheitspapier"), ("fdv", "application/x-kwb-dv1-dokument")):
        for name in ("new_empty", "old_110" if folder == "fdv" else "old_151"):
            cases.append((os.path.join(corpus, folder, name + "." + folder), mime))
    cases.append((os.path.join(corpus, "aef", "dv1_signature.aef"), "application/x-kwb-dv1-dokument"))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "XDG_DATA_HOME": share,
           "XDG_DATA_DIRS": "/usr/share"}
    folder = os.path.join(work, "without-extension")
    os.makedirs(folder)
    for number, (source, mime) in enumerate(cases):
        plain = os.path.join(folder, f"akte{number}")
        shutil.copyfile(source, plain)
        out = run_checked(["xdg-mime", "query", "filetype", plain], f"xdg-mime {source}", env=env)
        expect(out.strip() == mime, f"{source} without its extension is {out.strip()}, not {mime}")


def readable_by_nobody(path):
    return subprocess.run(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "test", "-r", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30).returncode == 0


def install(build, prefix, other_user):
    command = ["cmake", "--install", build, "--prefix", prefix]
    if not other_user:
        run_checked(command, "cmake --install", timeout=300)
        return
    # CMake itself records the installed files in the build tree; that file alone is the
    # installing user's.
    manifest = os.path.join(build, "install_manifest.txt")
    with open(manifest, "a", encoding="utf-8"):
        pass
    os.chown(manifest, NOBODY, NOBODY)
    home = os.path.join(os.path.dirname(prefix), "home-nobody")
    os.makedirs(home)
    for path in (os.path.dirname(prefix), prefix, home):
        os.chown(path, NOBODY, NOBODY)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home}
    try:
        run_checked(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + command,
                    "cmake --install as nobody", timeout=300, env=env)
    finally:
        os.chown(manifest, 0, 0)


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
    for option in ("--build", "--aeftool", "--corpus", "--version", "--workdir"):
        parser.add_argument(option, required=True)
    parser.add_argument("--other-user", action="store_true")
    args = parser.parse_args()
    if args.other_user and os.geteuid() != 0:
        print("skipped: installing as another user needs root")
        return SKIPPED
    if args.other_user and not readable_by_nobody(os.path.join(os.path.abspath(args.build), "cmake_install.cmake")):
        print("skipped: the user nobody cannot read the build tree (a folder above it is closed to others)")
        return SKIPPED
    work = os.path.abspath(args.workdir)
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    os.makedirs(prefix)
    install(os.path.abspath(args.build), prefix, args.other_user)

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
    # StartupWMClass: the window's WM_CLASS, by which a dock finds the entry's icon.
    for line in (f"Exec={program} %f", f"Icon={APP_ID}", "Name[de]=Tarvola-Dozave", "Comment[de]=",
                 "GenericName[de]=Zollformulare", "Keywords[de]=Zoll;", "StartupWMClass=Tarvola-Dozave"):
        expect(f"\n{line}" in text, f"{line!r} missing in the desktop entry:\n{text}")
    expect(os.path.exists(os.path.join(share, "mime", "packages", APP_ID + ".xml")), "no MIME package")
    check_manual_pages(share)
    check_metainfo(share)
    check_terminal_options(prefix, args.version, os.path.join(work, "home-options"))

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
    check_mime_magic(share, os.path.abspath(args.corpus), document, work)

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

#pragma once

#include <QString>

// The desktop's list of recent files (the freedesktop bookmark file recently-used.xbel),
// which file choosers and menus of every program show: each document the program opens or
// saves goes there too, registered under this program, as the Windows shell's recent
// documents list got it. GLib reads and writes the list, as the desktop's programs do.
class DesktopRecentFiles {
public:
    // $XDG_DATA_HOME/recently-used.xbel; ~/.local/share/recently-used.xbel when that is
    // not set (or not an absolute path, which the convention ignores).
    static QString listFile();

    // Puts the file at the top of the list: its type, this program as the one that used it
    // (name and command line) and the time. False when the list could not be written, or
    // could not be read: a list that is not understood is left as it is, with the other
    // programs' entries in it.
    static bool add(const QString& path);
};

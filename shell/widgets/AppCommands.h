#pragma once

#include <QString>

#include <functional>

class CMainFrame;
class QUrl;
class DocManager;

// The application commands that the application object carries out itself: the home page
// (32801), the goods master data (32840), the field definitions with the restart (32863) and
// the three registry resets (32823, 32825, 32827).
namespace AppCommands {

bool Handles(int id);
// Runs the command with its dialogs and messages owned by the main window. True when the
// id is one of these.
bool Run(int id, CMainFrame* frame, DocManager& docs);

// The program that the restart after a change of the field definitions starts (without
// arguments); empty means this program itself. Set by tests to a stand-in.
void setRestartProgram(const QString& program);
QString restartProgram();

// Opens a web page with the desktop's handler; false when there is none. Tests replace it;
// the call returns the opener it replaces (an empty one means QDesktopServices).
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

// The registry key below HKEY_CURRENT_USER that a reset command deletes; empty for other ids.
QString ResetKey(int id);

}  // namespace AppCommands

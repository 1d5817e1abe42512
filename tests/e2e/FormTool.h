#pragma once

#include "platform/render/Canvas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CKqEditWindow;
class FormDocument;
class FormsEnvironment;

// The core of the end-to-end file tools of the two form kinds: the command line, the message
// seam, reading and writing a document through the program's own classes, the box lines of a
// dump and the settings command. Each tool adds the commands of its kind.
namespace FormTool {

struct Command {
    const char* name;
    // The arguments after the command's name: at least `least`, and at most `most` (-1: any).
    int least;
    int most;
    std::function<int(const QStringList& arguments)> run;
};

// Runs the command the arguments name; "profile SECTION ENTRY NUMBER", which writes a number
// into the program's settings, is there for every kind. Prints the usage and returns 2 for
// anything else.
int run(int argc, char** argv, const std::vector<Command>& commands, const char* usage);

// The forms' settings read from the program's profile, as the program reads them; the
// documents of a tool take them.
const FormsEnvironment& settings();

// Opens a file into the document; false, with the reason on stderr, when it cannot be read.
bool open(FormDocument& doc, const QString& path);
// Saves the document; false, with the reason on stderr, when it cannot be written.
bool save(FormDocument& doc, const QString& path);

// One line "ROW<TAB>INDEX<TAB>TEXT" per non-empty box, row 1 the first page.
void printBoxes(const CKqEditWindow& store);
// Sets the texts given as "ROW:INDEX=TEXT"; false, naming the first one that is not of that
// form, when one is not.
bool setBoxes(CKqEditWindow& store, const QStringList& boxes);

// "LEFT TOP RIGHT BOTTOM".
void printRect(int left, int top, int right, int bottom);
// A print rectangle as the printed text sees it (its left moved by the left inset, y down),
// with the alignment of its box.
void printTextPlace(const MetricRect& rect, int alignment);

}  // namespace FormTool

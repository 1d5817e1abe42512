#pragma once

#include "forms/model/EhNavigation.h"

#include <QString>

// What the entry commands of the Einheitspapier need of the view that shows it: the sheet on
// screen and the view's ways of moving the cursor, each with everything that leaving and
// entering a box does there (mirrors, numbering, stepping over boxes that may not be edited,
// the input dialogs of the box entered), and the field editor's visibility.
class EhEntryView {
public:
    virtual ~EhEntryView() = default;

    // The sheet on screen: 1 the first sheet, 2 and up a continuation sheet.
    virtual int shownPage() const = 0;
    // Puts the cursor on a field as a click or a command does; row 0 is the row being edited.
    virtual void activateField(int field, int row) = 0;
    // The same, stepping forwards over boxes that may not be edited whatever the field left;
    // the box it ends on opens no input dialog.
    virtual void activateFieldForward(int field, int row) = 0;
    // One Tab step on the sheet shown.
    virtual void nextField() = 0;
    // Once an input dialog is closed: one Tab or Shift+Tab step on, which opens no further
    // input dialog.
    virtual void stepAfterEntryDialog(EhNavigation::Direction direction) = 0;
    // The editor is hidden while a dialog that stands for its box runs.
    virtual void setEditorShown(bool shown) = 0;
    // Texts of boxes changed: the sheet is drawn again.
    virtual void redraw() = 0;
    // How a box's text will be printed when a dialog gives it a style of its own: a font
    // code, bold, an alignment; -1 keeps the box's own font code or alignment.
    struct PrintedStyle {
        int fontCode = -1;
        bool bold = false;
        int alignment = -1;
    };
    // Whether a text would stay inside a box (row 0: the row being edited) on the paper at
    // the print font size and the print-area correction, by the rule the editor keeps to.
    virtual bool fitsOnPaper(int field, int row, const QString& text, const PrintedStyle& style) const
    {
        (void)field;
        (void)row;
        (void)text;
        (void)style;
        return true;
    }
};

#pragma once

#include "platform/model/LogFont.h"

#include <QString>

// The in-place editor that the field store moves from box to box. The widget layer
// implements it with a text widget; tests use a fake. The editor hands every change the
// clerk makes to the store at once (CKqEditWindow::EditorTextChanged), so the store never
// asks it for its text; the store shows each box's text through setText.
class FieldEditor {
public:
    enum Alignment { Left = 0, Center = 0x100, Right = 0x200 };

    virtual ~FieldEditor() = default;

    // Shows a text the store holds (CR LF line breaks); no change of the document.
    virtual void setText(const QString& text) = 0;

    // Places the editor on a box: rect in device pixels relative to the top-left corner of
    // the whole document (the editor subtracts the view's scroll position itself), with
    // the box's alignment. An editor whose alignment changes is rebuilt with the new one
    // and keeps its text.
    virtual void place(int left, int top, int right, int bottom, Alignment alignment) = 0;

    // The editor font of the box (height in device pixels).
    virtual void setEditorFont(const LogFont& font) = 0;

    // Takes the keyboard focus and shows itself.
    virtual void activate() = 0;

    // Scrolls the view until the editor is visible.
    virtual void scrollIntoView() = 0;
};

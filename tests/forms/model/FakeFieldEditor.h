#pragma once

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FieldEditor.h"

#include <QString>
#include <QStringList>

// An editor that records what the field store asks of it; `typed` is the text it shows.
class FakeFieldEditor : public FieldEditor {
public:
    struct Placement {
        int left = 0, top = 0, right = 0, bottom = 0;
        Alignment alignment = Left;
    };

    // The clerk types: the editor shows the text and hands it to its store, as the widget does.
    void type(CKqEditWindow& store, const QString& text)
    {
        typed = text;
        store.EditorTextChanged(text);
    }

    void setText(const QString& text) override
    {
        typed = text;
        calls << QStringLiteral("setText");
    }
    void place(int left, int top, int right, int bottom, Alignment alignment) override
    {
        placement = {left, top, right, bottom, alignment};
        calls << QStringLiteral("place");
    }
    void setEditorFont(const LogFont& font) override
    {
        editorFont = font;
        calls << QStringLiteral("setEditorFont");
    }
    void activate() override { calls << QStringLiteral("activate"); }
    void scrollIntoView() override { calls << QStringLiteral("scrollIntoView"); }

    QString typed;
    Placement placement;
    LogFont editorFont;
    QStringList calls;
};

#pragma once

#include "forms/model/CKqEditWindow.h"
#include "forms/widgets/CKQScrollViewBase.h"
#include "forms/widgets/FieldEditWidget.h"
#include "platform/model/Document.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The clerk replaces what the editor shows with a text (CR LF or LF line breaks), as typing
// would, past the box limit: the editor hands the change to its store.
inline void typeOver(FieldEditWidget* editor, const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->selectAll();
    editor->insertPlainText(lines);
}

// A document that only needs to be marked modified.
class TestDocument : public Document {
public:
    void Serialize(Archive&) override {}
};

// A form view with nothing to draw that counts its status-bar updates.
class TestFormView : public CKQScrollViewBase {
public:
    using CKQScrollViewBase::CKQScrollViewBase;
    void UpdateStatusBar() override { ++statusBarUpdates; }
    int statusBarUpdates = 0;
};

// A shown view with a field store and its editor on box 0. Box 0 is one line high, box 1
// holds several lines, box 2 lies far down the document.
template <class Editor = FieldEditWidget>
class FormViewFixture : public ::testing::Test {
protected:
    static constexpr int kTextColor = 0xFF0000;  // 0x00BBGGRR: blue
    static constexpr int kBackColor = 0xD1FFDE;

    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        view = std::make_unique<TestFormView>(environment);
        view->resize(500, 300);
        view->setDocument(&document);
        view->SetScrollSizes(QSize(2050, 3500));
        store.DefineFields(4, 0, true);
        store.SetFieldRect(0, 20, 20, 220, 36);
        store.SetFieldRect(1, 20, 60, 220, 120);
        store.SetFieldRect(2, 20, 900, 220, 916);
        store.SetFieldRect(3, 20, 140, 30, 156);
        editor = new Editor(store, view.get());
        view->setFieldStore(&store);
        view->setFieldEditor(editor);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_TRUE(editor->InitFieldEdit(120, &document, 0, view->screenMetrics(), 10, kTextColor, kBackColor));
        ASSERT_EQ(store.SelectField(0, 1), 0);
        QApplication::setActiveWindow(view.get());
        document.SetModifiedFlag(false);
    }

    void TearDown() override { view.reset(); }

    // Puts a text into a box and the editor onto it, caret at a position.
    void edit(int index, const QString& text, int caret = 0)
    {
        store.SelectField(index, 1);
        store.SetCurrentText(text);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(caret);
        editor->setTextCursor(cursor);
        document.SetModifiedFlag(false);
    }

    FakeFormsEnvironment environment;
    TestDocument document;
    CKqEditWindow store;
    std::unique_ptr<TestFormView> view;
    Editor* editor = nullptr;  // owned by the view's drawing area
};

#pragma once

#include "forms/model/CKqEditWindow.h"
#include "platform/model/CommandTarget.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/TestEnvironment.h"

#include <QMap>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A shown view of a new document of one kind, without the rest of the program: the test is
// its environment and its status bar. SetUp shows it at 900 x 700; a test that needs more
// before the view exists (settings, sheets, texts) overrides SetUp and calls the steps.
template <class Doc, class View>
class ShownViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        show();
    }

    void TearDown() override { view.reset(); }

    // A new document and its view in place of the ones before.
    void show(QSize size = QSize(900, 700))
    {
        newDocument();
        if (!HasFatalFailure())
            showView(size);
    }

    void newDocument()
    {
        view.reset();
        document = std::make_unique<Doc>(environment);
        ASSERT_TRUE(document->OnNewDocument());
    }

    // The view of the document, shown and drawn once, with its editor; the document unmodified.
    void showView(QSize size = QSize(900, 700))
    {
        view = std::make_unique<View>(environment);
        view->setStatusTextSink([this](const QString& text, int pane) { status[pane] = text; });
        view->setDocument(document.get());
        view->resize(size);
        view->OnInitialUpdate();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->viewport()->repaint();
        ASSERT_NE(view->editWindow(), nullptr);
        document->SetModifiedFlag(false);
    }

    CKqEditWindow& store() { return document->FieldStore(); }

    bool enabled(int id)
    {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(view->OnUpdateCommand(ui)) << id;
        return ui.enabled;
    }

    FakeFormsEnvironment environment;
    std::unique_ptr<Doc> document;
    std::unique_ptr<View> view;
    QMap<int, QString> status;
};

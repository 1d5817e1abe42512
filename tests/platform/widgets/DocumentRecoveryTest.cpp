#include "platform/widgets/DocumentRecovery.h"

#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/View.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kFirstStrings =
    QStringLiteral("\nEhForm\nEinheitspapier\nEhPapier (*.aef)\n.aef\nEinheitspapier\nEinheitspapier");
const QString kSecondStrings =
    QStringLiteral("\nDV1form\nZollwertanm. (D.V.1)\nDV1 Form. (*.fdv)\n.fdv\nDV1-Dokument\nDV1-Dokument");

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two kinds of text documents in a shown main window, the copies in a folder of the test's;
// one saved document and one never saved have changes, a third has none.
class DocumentRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = TestEnvironment::makeTempDir();
        folder = dir + QStringLiteral("/recovery");
        saved = dir + QStringLiteral("/Einfuhr 4711.aef");
        main = new MdiFrame;
        main->resize(800, 600);
        main->show();
        start();
    }

    void TearDown() override
    {
        docs.reset();
        delete main;
    }

    // A start of the program: the document manager with its two templates, no document.
    void start()
    {
        docs.reset();
        QCoreApplication::processEvents();
        docs = std::make_unique<DocManager>();
        docs->setMdiFrame(main);
        docs->AddDocTemplate(std::make_unique<DocTemplate>(
            130, kFirstStrings, [] { return std::make_unique<TextDocument>(); }, [] { return new View; }));
        docs->AddDocTemplate(std::make_unique<DocTemplate>(
            131, kSecondStrings, [] { return std::make_unique<TextDocument>(); }, [] { return new View; }));
    }

    void openDocuments()
    {
        TextDocument file;
        file.text = QStringLiteral("alt");
        ASSERT_TRUE(file.OnSaveDocument(saved));
        original = contentsOf(saved);
        auto* typed = static_cast<TextDocument*>(docs->OpenDocumentFile(saved));
        ASSERT_TRUE(typed);
        typed->text = QStringLiteral("alt und getippt");
        typed->SetModifiedFlag();
        auto* untitled = static_cast<TextDocument*>(docs->templateAt(1)->OpenDocumentFile());
        ASSERT_TRUE(untitled);
        untitled->text = QStringLiteral("neue Anmeldung");
        untitled->SetModifiedFlag();
        ASSERT_TRUE(docs->templateAt(0)->OpenDocumentFile());
    }

    QString dir;
    QString folder;
    QString saved;
    QByteArray original;
    std::unique_ptr<DocManager> docs;
    MdiFrame* main = nullptr;
    MessageBoxScript boxes;
};

// Only the documents with changes get a copy, each with its path or title and its kind; the
// documents' files stay as they were. Written again, each replaces its own copy; discarded
// (the clerk answered after all), none is left.
TEST_F(DocumentRecoveryTest, CopiesOfTheModifiedDocumentsOnly)
{
    openDocuments();
    DocumentRecovery recovery(*docs, RecoveryCopies(folder));
    EXPECT_EQ(recovery.SaveCopies(), 0);
    EXPECT_EQ(recovery.SaveCopies(), 0);
    EXPECT_EQ(contentsOf(saved), original);
    const std::vector<RecoveryCopies::Copy> copies = RecoveryCopies(folder).list();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].documentPath, saved);
    EXPECT_EQ(copies[0].kind, QStringLiteral(".aef"));
    EXPECT_EQ(copies[1].documentPath, QString());
    EXPECT_EQ(copies[1].title, QStringLiteral("DV1form1"));
    EXPECT_EQ(copies[1].kind, QStringLiteral(".fdv"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
    recovery.DiscardCopies();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(boxes.shown.empty());
}

// The next start names each document and the time of its copy. "Ja" opens it as that
// document with the typed text, modified (a never saved one as a new document); a save then
// writes the document. "Nein" discards the copy, "Abbrechen" keeps it for the next start.
TEST_F(DocumentRecoveryTest, OfferedAtTheNextStart)
{
    const struct {
        const char* name;
        int answer;
        bool opened;
        bool kept;
    } cases[] = {
        {"Ja", MessageBox::IdYes, true, false},
        {"Nein", MessageBox::IdNo, false, false},
        {"Abbrechen", MessageBox::IdCancel, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        openDocuments();
        const QDateTime now = QDateTime::currentDateTime();
        ASSERT_EQ(DocumentRecovery(*docs, RecoveryCopies(folder)).SaveCopies(), 0);
        start();
        boxes.shown.clear();
        boxes.answers = {c.answer, c.answer};
        DocumentRecovery(*docs, RecoveryCopies(folder)).OfferCopies();

        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].style, unsigned(MessageBox::YesNoCancel | MessageBox::IconQuestion));
        EXPECT_TRUE(boxes.shown[0].text.contains(PlatformMessages::quotedName().arg(QDir::toNativeSeparators(saved))))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(now.toString(QStringLiteral("dd.MM.yyyy"))));
        EXPECT_TRUE(boxes.shown[1].text.contains(
            PlatformMessages::recoveryNeverSaved().arg(QStringLiteral("DV1form1"), QStringLiteral("DV1-Dokument"))))
            << boxes.shown[1].text.toStdString();
        EXPECT_EQ(RecoveryCopies(folder).list().size(), c.kept ? 2u : 0u);
        EXPECT_EQ(contentsOf(saved), original);

        const std::vector<Document*> open = docs->documents();
        ASSERT_EQ(open.size(), c.opened ? 2u : 0u);
        if (!c.opened)
            continue;
        auto* typed = static_cast<TextDocument*>(open[0]);
        auto* untitled = static_cast<TextDocument*>(open[1]);
        EXPECT_EQ(typed->text, QStringLiteral("alt und getippt"));
        EXPECT_EQ(typed->GetPathName(), saved);
        EXPECT_EQ(typed->GetTitle(), QStringLiteral("Einfuhr 4711.aef"));
        EXPECT_TRUE(typed->IsModified());
        EXPECT_EQ(untitled->text, QStringLiteral("neue Anmeldung"));
        EXPECT_EQ(untitled->GetPathName(), QString());
        EXPECT_EQ(untitled->GetTitle(), QStringLiteral("DV1form1"));
        EXPECT_TRUE(untitled->IsModified());
        EXPECT_EQ(docs->frameOf(untitled)->GetDocTemplate(), docs->templateAt(1));

        ASSERT_TRUE(docs->DoFileSave(typed));
        TextDocument reread;
        ASSERT_TRUE(reread.OnOpenDocument(saved));
        EXPECT_EQ(reread.text, QStringLiteral("alt und getippt"));
        start();
    }
}

// A colleague may save the document's file after its copy was made. Restored, the document
// knows the file as it was when its contents were last in step with it: a save over the
// colleague's change asks first, and "Nein" keeps it; an unchanged file is saved without a
// question. A note from before the notes kept the file's state asks nothing, as before.
TEST_F(DocumentRecoveryTest, ARestoredDocumentAsksBeforeOverwritingAChangeMadeSince)
{
    const struct {
        const char* name;
        bool changedElsewhere;
        bool noteKeepsStamp;
        bool asks;
    } cases[] = {
        {"unchanged", false, true, false},
        {"changed elsewhere", true, true, true},
        {"older note", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        openDocuments();
        ASSERT_EQ(DocumentRecovery(*docs, RecoveryCopies(folder)).SaveCopies(), 0);
        start();
        if (!c.noteKeepsStamp) {
            for (const QString& name : QDir(folder).entryList({QStringLiteral("*.note")}, QDir::Files)) {
                QFile note(folder + QLatin1Char('/') + name);
                ASSERT_TRUE(note.open(QIODevice::ReadWrite));
                QJsonObject fields = QJsonDocument::fromJson(note.readAll()).object();
                fields.remove(QStringLiteral("stamp"));
                note.resize(0);
                note.write(QJsonDocument(fields).toJson());
            }
        }
        if (c.changedElsewhere) {
            TextDocument colleague;
            ASSERT_TRUE(colleague.OnOpenDocument(saved));
            colleague.text = QStringLiteral("vom Kollegen");
            ASSERT_TRUE(colleague.OnSaveDocument(saved));
        }
        const QByteArray before = contentsOf(saved);
        boxes.answers = {MessageBox::IdYes, MessageBox::IdNo};  // restore the saved one, drop the new one
        DocumentRecovery(*docs, RecoveryCopies(folder)).OfferCopies();
        ASSERT_EQ(docs->documents().size(), 1u);
        auto* typed = static_cast<TextDocument*>(docs->documents()[0]);
        ASSERT_EQ(typed->GetPathName(), saved);

        boxes.shown.clear();
        boxes.answers = {MessageBox::IdNo};
        const bool written = docs->DoFileSave(typed);
        if (c.asks) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text,
                      PlatformMessages::fileChangedElsewhere().arg(QDir::toNativeSeparators(saved)));
            EXPECT_FALSE(written);
            EXPECT_TRUE(typed->IsModified());
            EXPECT_EQ(contentsOf(saved), before);
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(written);
            TextDocument reread;
            ASSERT_TRUE(reread.OnOpenDocument(saved));
            EXPECT_EQ(reread.text, QStringLiteral("alt und getippt"));
        }
        start();
    }
}

}  // namespace

// What the Einheitspapier and the D.V.1 document must do alike, run for both kinds.

#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"
#include "platform/model/PlatformMessages.h"
#include "tests/forms/model/DocumentFileHelpers.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/CountingFile.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <type_traits>

namespace {

using DocumentFileHelpers::expectSameBoxes;
using DocumentFileHelpers::readAll;
using DocumentFileHelpers::writeAll;

// The kind-specific handles of the typed tests.
struct EinheitspapierCase {
    using Doc = CEinheitspapierDoc;
    using OtherDoc = CDV1_Doc;
    static const FormKind& kind() { return EinheitspapierKind; }
    static void prepare(Doc&) {}
    static void prepare(CDV1_Doc& other)
    {
        other.setWriterNames([] { return CDV1_Doc::WriterNames{}; });
    }
    static void addPage(Doc& doc) { ASSERT_TRUE(doc.SetSheetCount(uint16_t(doc.SheetCount + 1))); }
    static const FormKind& otherKind() { return Dv1Kind; }
    static constexpr int EditorId = 1000;
    static constexpr int EditedField = 12;
    static constexpr qint64 MaxFileSize() { return CEinheitspapierDoc::MaxFileSize; }
    // How much of a refused file the reader may take: the start, read once.
    static constexpr qint64 MostTaken = 64 * 1024;
};

struct Dv1Case {
    using Doc = CDV1_Doc;
    using OtherDoc = CEinheitspapierDoc;
    static const FormKind& kind() { return Dv1Kind; }
    static void prepare(Doc& doc)
    {
        doc.setWriterNames([] { return CDV1_Doc::WriterNames{QStringLiteral("RECHNER"), QStringLiteral("clerk")}; });
    }
    static void prepare(CEinheitspapierDoc&) {}
    static void addPage(Doc& doc) { ASSERT_TRUE(doc.AddPage()); }
    static const FormKind& otherKind() { return EinheitspapierKind; }
    static constexpr int EditorId = 149;
    static constexpr int EditedField = 7;
    static qint64 MaxFileSize() { return CDV1_Doc::MaxFileSize; }
    // The block is checked on a first reading before the document's store reads it again.
    static constexpr qint64 MostTaken = 2 * 64 * 1024;
};

// A form as a new document has it: the first page and one later page, every box empty.
void expectEmptyForm(const FormDocument& doc)
{
    const CKqEditWindow& s = doc.FieldStore();
    EXPECT_EQ(s.GetMode(), CKqEditWindow::ModeTable);
    EXPECT_EQ(s.GetRowCount(), 2);
    EXPECT_EQ(s.GetFieldCount(), doc.Kind().firstPage.fields);
    EXPECT_EQ(s.GetColumnCount(), doc.Kind().laterPage.fields);
    for (int i = 0; i < s.GetFieldCount(); ++i)
        EXPECT_TRUE(s.GetFieldText(i, 1).isEmpty()) << i;
    for (int j = 0; j < s.GetColumnCount(); ++j)
        EXPECT_TRUE(s.GetFieldText(j, 2).isEmpty()) << j;
}

// Run in a child process: saves under a file-size limit and ends with 0 when the save failed
// with the message and left the document modified.
[[noreturn]] void saveUnderFileSizeLimit(Document& doc, const QString& file, rlim_t bytes, const QString& message)
{
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    const bool saved = doc.OnSaveDocument(file);
    std::_Exit(saved ? 1 : !doc.IsModified() ? 2 : doc.lastError() != message ? 3 : 0);
}

template <class Case>
class FormDocumentTest : public ::testing::Test {
protected:
    using Doc = typename Case::Doc;

    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::makeTempDir();
    }

    QString path(const char* stem) const
    {
        return m_dir + QLatin1Char('/') + QLatin1String(stem) + QLatin1String(Case::kind().extension);
    }

    // A saved document with texts on the first page and on the last of three pages, and
    // formats of its own: a file of the current layout as this program writes it.
    QByteArray savedFilled(const QString& file)
    {
        Doc doc{noSettings()};
        Case::prepare(doc);
        EXPECT_TRUE(doc.OnNewDocument());
        Case::addPage(doc);
        CKqEditWindow& s = doc.FieldStore();
        s.SetFieldText(0, QStringLiteral("Müller GmbH\r\nHauptstraße 1"), 1);
        s.SetFieldText(s.GetFieldCount() - 1, QStringLiteral("letztes Feld"), 1);
        s.SetFieldText(2, QStringLiteral("Ware € 1"), 2);
        s.SetFieldText(s.GetColumnCount() - 1, QStringLiteral("Ende"), 3);
        s.SetBoldAt(3, 1);
        s.AlignCenterAt(2, 3);
        EXPECT_TRUE(doc.OnSaveDocument(file));
        return readAll(file);
    }

    QString m_dir;
    MessageBoxScript m_messages;
};

using Kinds = ::testing::Types<EinheitspapierCase, Dv1Case>;
class KindNames {
public:
    template <class Case>
    static std::string GetName(int)
    {
        return std::is_same_v<Case, EinheitspapierCase> ? "Einheitspapier" : "Dv1";
    }
};
TYPED_TEST_SUITE(FormDocumentTest, Kinds, KindNames);

TYPED_TEST(FormDocumentTest, NewDocumentIsAnEmptyUnmodifiedForm)
{
    typename TypeParam::Doc doc{noSettings()};
    TypeParam::prepare(doc);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.DocumentErrorId, FormDocument::ErrorNone);
    expectEmptyForm(doc);

    ASSERT_TRUE(doc.OnSaveDocument(this->path("neu")));
    const QByteArray bytes = readAll(this->path("neu"));
    EXPECT_TRUE(bytes.startsWith(TypeParam::kind().writtenSignature()));
    EXPECT_TRUE(bytes.endsWith('@'));
    EXPECT_EQ(doc.GetPathName(), this->path("neu"));
    EXPECT_FALSE(doc.IsModified());
}

TYPED_TEST(FormDocumentTest, SavedFileReadsBackAndSavesToTheSameBytes)
{
    const QByteArray first = this->savedFilled(this->path("rund"));

    typename TypeParam::Doc back{noSettings()};
    TypeParam::prepare(back);
    ASSERT_TRUE(back.OnOpenDocument(this->path("rund")));
    EXPECT_EQ(back.DocumentErrorId, FormDocument::ErrorNone);
    EXPECT_EQ(back.GetPathName(), this->path("rund"));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.FieldStore().GetRowCount(), 3);
    EXPECT_EQ(back.FieldStore().GetFieldText(0, 1), QStringLiteral("Müller GmbH\r\nHauptstraße 1"));
    EXPECT_EQ(back.FieldStore().GetFieldText(back.FieldStore().GetColumnCount() - 1, 3), QStringLiteral("Ende"));
    EXPECT_EQ(back.FieldStore().GetAlignment(2, 3), 0x100);

    ASSERT_TRUE(back.OnSaveDocument(this->path("wieder")));
    EXPECT_EQ(readAll(this->path("wieder")), first);
    typename TypeParam::Doc again{noSettings()};
    ASSERT_TRUE(again.OnOpenDocument(this->path("wieder")));
    expectSameBoxes(back.FieldStore(), again.FieldStore());
    EXPECT_TRUE(this->m_messages.shown.empty());
}

TYPED_TEST(FormDocumentTest, SaveWhileEditingStoresTheTypedText)
{
    typename TypeParam::Doc doc{noSettings()};
    TypeParam::prepare(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    FakeFieldEditor editor;
    ASSERT_TRUE(doc.FieldStore().CreateFieldEdit(&editor, TypeParam::EditorId, &doc, 0));
    doc.FieldStore().SelectField(TypeParam::EditedField, 2);
    editor.type(doc.FieldStore(), QStringLiteral("noch getippt"));
    ASSERT_TRUE(doc.OnSaveDocument(this->path("tippen")));
    EXPECT_EQ(doc.FieldStore().GetCurrentField(), TypeParam::EditedField);
    EXPECT_EQ(doc.FieldStore().GetCurrentRow(), 2);

    typename TypeParam::Doc back{noSettings()};
    ASSERT_TRUE(back.OnOpenDocument(this->path("tippen")));
    EXPECT_EQ(back.FieldStore().GetFieldText(TypeParam::EditedField, 2), QStringLiteral("noch getippt"));
    doc.FieldStore().DetachEditor();
}

// The store tells its document of every change it takes, whoever makes it, so that no
// command can let the clerk close without being asked; what changes nothing, or only how the
// form is shown, marks nothing. Each row runs on the saved form, freshly opened.
TYPED_TEST(FormDocumentTest, EveryChangeOfTheStoreMarksTheDocumentAndNothingElseDoes)
{
    this->savedFilled(this->path("gespeichert"));
    using Operation = std::function<void(CKqEditWindow&)>;
    struct Case {
        const char* name;
        Operation operation;
        bool marked;
    };
    // The saved form: "Müller GmbH ..." in field 0, box 3 bold, box 2 of page 3 centred, three pages.
    const Case cases[] = {
        {"a new text", [](CKqEditWindow& s) { s.SetFieldText(1, QStringLiteral("neu"), 1); }, true},
        {"a new text on a later page", [](CKqEditWindow& s) { s.SetFieldText(0, QStringLiteral("neu"), 3); }, true},
        {"a text removed", [](CKqEditWindow& s) { s.SetFieldText(0, QString(), 1); }, true},
        {"the text a box holds", [](CKqEditWindow& s) { s.SetFieldText(0, s.GetFieldText(0, 1), 1); }, false},
        {"a box outside the store", [](CKqEditWindow& s) { s.SetFieldText(s.GetFieldCount(), QStringLiteral("x"), 1); },
         false},
        {"the current text", [](CKqEditWindow& s) { s.SetCurrentText(QStringLiteral("neu")); }, true},
        {"a flag word", [](CKqEditWindow& s) { s.SetFieldFlags(1, 1, 0x203); }, true},
        {"the flag word a box has", [](CKqEditWindow& s) { s.SetFieldFlags(3, 1, s.GetFieldFlags(3, 1)); }, false},
        {"a font", [](CKqEditWindow& s) { s.SetFieldFont(1, 2, 0); }, true},
        {"bold on a bold box", [](CKqEditWindow& s) { s.SetBoldAt(3, 1); }, false},
        {"bold cleared", [](CKqEditWindow& s) { s.ClearBoldAt(3, 1); }, true},
        {"bold toggled", [](CKqEditWindow& s) { s.ToggleBold(); }, true},
        {"a bigger font",
         [](CKqEditWindow& s) {
             s.SelectField(1, 1);
             s.FontBigger();
         },
         true},
        {"centred once more", [](CKqEditWindow& s) { s.AlignCenterAt(2, 3); }, false},
        {"right-aligned", [](CKqEditWindow& s) { s.AlignRightAt(2, 3); }, true},
        {"left-aligned where it is", [](CKqEditWindow& s) { s.AlignLeftAt(1, 1); }, false},
        {"a page added", [](CKqEditWindow& s) { s.AddRow(); }, true},
        {"a page removed", [](CKqEditWindow& s) { s.DeleteRow(3); }, true},
        {"the page count it has", [](CKqEditWindow& s) { s.SetRowCount(s.GetRowCount() - 1, 1); }, false},
        {"moving the editor", [](CKqEditWindow& s) { s.SelectField(2, 3); }, false},
        {"ending the typing", [](CKqEditWindow& s) { s.EndTyping(); }, false},
        {"rectangles, fonts and typing mode",
         [](CKqEditWindow& s) {
             s.SetFieldRect(0, 1, 2, 3, 4);
             s.SetColumnRect(0, 1, 2, 3, 4);
             s.CreateScreenFonts(DeviceMetrics{}, 15);
             s.CreatePrintFonts(90);
             s.SetInsertMode(0);
             s.SetColors(1, 2);
         },
         false},
    };
    for (const Case& c : cases) {
        typename TypeParam::Doc doc{noSettings()};
        TypeParam::prepare(doc);
        ASSERT_TRUE(doc.OnOpenDocument(this->path("gespeichert")));
        ASSERT_FALSE(doc.IsModified()) << "reading the file marks nothing";
        c.operation(doc.FieldStore());
        EXPECT_EQ(doc.IsModified(), c.marked) << c.name;
    }

    // A box edited by the clerk, even to the text it had.
    typename TypeParam::Doc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(this->path("gespeichert")));
    FakeFieldEditor editor;
    ASSERT_TRUE(doc.FieldStore().CreateFieldEdit(&editor, TypeParam::EditorId, &doc, 0));
    doc.FieldStore().SelectField(0, 1);
    ASSERT_FALSE(doc.IsModified());
    doc.FieldStore().EditorTextChanged(doc.FieldStore().GetFieldText(0, 1));
    EXPECT_TRUE(doc.IsModified());
    doc.FieldStore().DetachEditor();
}

// Nothing of the file is in the form: a plain Save asks for a name instead of writing the
// empty form over the file.
TYPED_TEST(FormDocumentTest, FilesShorterThanTheSignatureOpenAsEmptyFormWithoutPath)
{
    const QByteArray signature = TypeParam::kind().writtenSignature();
    for (const QByteArray& bytes : {QByteArray(), signature.left(signature.size() - 1)}) {
        SCOPED_TRACE(bytes.size());
        writeAll(this->path("kurz"), bytes);
        typename TypeParam::Doc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(this->path("kurz")));
        EXPECT_EQ(doc.DocumentErrorId, FormDocument::ErrorNone);
        EXPECT_TRUE(doc.lastError().isEmpty());
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(doc.GetTitle(), QFileInfo(this->path("kurz")).fileName());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.FileChangedSince(this->path("kurz")));
        expectEmptyForm(doc);
        EXPECT_EQ(readAll(this->path("kurz")), bytes);
    }
    EXPECT_TRUE(this->m_messages.shown.empty());
}

// A file of the other kind, or of no kind at all, leaves an empty form that must not
// replace the file on Save; the view reports the id, not the document.
TYPED_TEST(FormDocumentTest, FilesOfAnotherKindOpenAsEmptyFormWithoutPath)
{
    const QByteArray own = this->savedFilled(this->path("eigen"));
    typename TypeParam::OtherDoc other{noSettings()};
    TypeParam::prepare(other);
    ASSERT_TRUE(other.OnNewDocument());
    other.FieldStore().SetFieldText(0, QStringLiteral("darf nicht erscheinen"), 1);
    ASSERT_TRUE(other.OnSaveDocument(this->path("fremd")));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"the other kind", readAll(this->path("fremd"))},
        {"no signature", QByteArray(64, 'x')},
        {"case matters",
         own.left(TypeParam::kind().signatureLength).toLower() + own.mid(TypeParam::kind().signatureLength)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(this->path("fremd"), c.bytes);
        typename TypeParam::Doc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(this->path("fremd")));
        EXPECT_EQ(doc.DocumentErrorId, FormDocument::ErrorUnknownFormat);
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(doc.GetTitle(), QFileInfo(this->path("fremd")).fileName());
        EXPECT_TRUE(doc.lastError().isEmpty());
        EXPECT_FALSE(doc.IsModified());
        expectEmptyForm(doc);
        EXPECT_EQ(readAll(this->path("fremd")), c.bytes);
    }
    EXPECT_TRUE(this->m_messages.shown.empty());

    // The next good file clears the id and keeps its path.
    typename TypeParam::Doc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(this->path("fremd")));
    ASSERT_TRUE(doc.OnOpenDocument(this->path("eigen")));
    EXPECT_EQ(doc.DocumentErrorId, FormDocument::ErrorNone);
    EXPECT_EQ(doc.GetPathName(), this->path("eigen"));
}

// A file cut short is damaged: not opened, a German message naming it, the file untouched,
// and the document an empty form that still saves.
TYPED_TEST(FormDocumentTest, FilesCutShortAreRefused)
{
    const QByteArray valid = this->savedFilled(this->path("gut"));
    const int signature = TypeParam::kind().signatureLength;
    for (const qsizetype size : {qsizetype(signature + 2), valid.size() / 2, valid.size() - 3}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = valid.left(size);
        writeAll(this->path("kaputt"), bytes);
        typename TypeParam::Doc doc{noSettings()};
        TypeParam::prepare(doc);
        EXPECT_FALSE(doc.OnOpenDocument(this->path("kaputt")));
        EXPECT_TRUE(doc.lastError().contains(QStringLiteral("Die Datei"))) << doc.lastError().toStdString();
        EXPECT_TRUE(doc.lastError().contains(QFileInfo(this->path("kaputt")).fileName()));
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(readAll(this->path("kaputt")), bytes);
        expectEmptyForm(doc);

        doc.FieldStore().SetFieldText(1, QStringLiteral("neu"), 1);
        ASSERT_TRUE(doc.OnSaveDocument(this->path("anders")));
        typename TypeParam::Doc back{noSettings()};
        ASSERT_TRUE(back.OnOpenDocument(this->path("anders")));
        EXPECT_EQ(back.FieldStore().GetFieldText(1, 1), QStringLiteral("neu"));
    }
    EXPECT_TRUE(this->m_messages.shown.empty());
}

// The signature is checked from the first bytes and the size before anything else is read:
// a file larger than any document of the kind opens as an empty form with its own message
// (the view shows the id), and neither it nor a large file of another kind is read on.
TYPED_TEST(FormDocumentTest, FilesLargerThanAnyDocumentAreRefusedUnread)
{
    const QByteArray valid = this->savedFilled(this->path("gut"));
    const qint64 bound = TypeParam::MaxFileSize();
    const QByteArray otherSignature = TypeParam::otherKind().writtenSignature();
    const struct {
        const char* what;
        QByteArray start;
        qint64 size;
        int error;
    } cases[] = {
        {"one byte beyond the largest document", valid, bound + 1, TypeParam::kind().tooLargeError},
        {"as large as the largest document", valid, bound, FormDocument::ErrorNone},
        {"gigabytes of the other kind", otherSignature, 3 * bound, FormDocument::ErrorUnknownFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool opens = c.error == FormDocument::ErrorNone;
        const QString name = this->path("gross");
        writeAll(name, c.start);
        {
            QFile grow(name);  // sparse: the zeros take no room on the disk
            ASSERT_TRUE(grow.resize(c.size));
        }
        typename TypeParam::Doc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(name));
        EXPECT_EQ(doc.DocumentErrorId, c.error);
        EXPECT_EQ(doc.GetPathName().isEmpty(), !opens);
        if (opens)
            EXPECT_EQ(doc.FieldStore().GetFieldText(0, 1), QStringLiteral("Müller GmbH\r\nHauptstraße 1"));
        else
            expectEmptyForm(doc);
        EXPECT_EQ(QFileInfo(name).size(), c.size);

        CountingFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        typename TypeParam::Doc direct{noSettings()};
        {
            Archive ar(&file, Archive::Load);
            direct.Serialize(ar);
        }
        EXPECT_EQ(direct.DocumentErrorId, c.error);
        EXPECT_LE(file.taken, TypeParam::MostTaken);
        QFile::remove(name);
    }
    EXPECT_TRUE(this->m_messages.shown.empty());
}

// What Save asks before it overwrites: whether another window or program wrote the file
// since this document last read or wrote it.
TYPED_TEST(FormDocumentTest, FileChangedElsewhereIsNoticed)
{
    const QString file = this->path("geteilt");
    this->savedFilled(file);
    typename TypeParam::Doc first{noSettings()};
    typename TypeParam::Doc second{noSettings()};
    TypeParam::prepare(first);
    TypeParam::prepare(second);
    ASSERT_TRUE(first.OnOpenDocument(file));
    ASSERT_TRUE(second.OnOpenDocument(file));
    EXPECT_FALSE(first.FileChangedSince(file));

    second.FieldStore().SetFieldText(1, QStringLiteral("von nebenan"), 1);
    ASSERT_TRUE(second.OnSaveDocument(file));
    EXPECT_TRUE(first.FileChangedSince(file));
    EXPECT_FALSE(second.FileChangedSince(file));
    EXPECT_FALSE(first.FileChangedSince(this->path("anderer")));

    // Reading the file again takes the change in.
    ASSERT_TRUE(first.OnOpenDocument(file));
    EXPECT_FALSE(first.FileChangedSince(file));
    EXPECT_EQ(first.FieldStore().GetFieldText(1, 1), QStringLiteral("von nebenan"));
}

// A write cut short (a full disk, here a file-size limit) leaves the old file byte for byte,
// no temporary file, and the document modified with a German message.
TYPED_TEST(FormDocumentTest, FailedSaveLeavesTheOldBytesAndTheDocumentModified)
{
    const QString file = this->path("alt");
    typename TypeParam::Doc doc{noSettings()};
    TypeParam::prepare(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const QByteArray before = readAll(file);

    doc.FieldStore().SetFieldText(0, QString(2000, u'x'), 1);  // 4 KB more
    doc.SetModifiedFlag(true);
    const QString failed = PlatformMessages::fileNotSavedOldKept().arg(file);
    EXPECT_EXIT(saveUnderFileSizeLimit(doc, file, rlim_t(before.size()), failed), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(QDir(this->m_dir).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace

#include "forms/model/CDV1_Doc.h"

#include "forms/model/Dv1Geometry.h"
#include "forms/model/Dv1PageCalculation.h"
#include "platform/model/Archive.h"
#include "platform/model/Profile.h"
#include "platform/model/UserInfo.h"

#include <QBuffer>

namespace {

constexpr char SignaturePrefix[] = "KWB-DV1Form@";
constexpr char SignatureMajor3[] = "KWB-DV1Form@3";
constexpr char Signature300[] = "KWB-DV1Form@3.00";
constexpr char Signature100[] = "KWB-DV1Form@1.00";
constexpr char Signature101[] = "KWB-DV1Form@1.01";
constexpr char Signature110[] = "KWB-DV1Form@1.10";
constexpr int SignatureLength = 16;
constexpr uint16_t Version300 = 300;
constexpr int HeaderPadding = 10;  // ten bytes 0xFF after the reserved value
constexpr char EndMark = '@';

// Continuation pages of the 1.00 and 1.01 files had 56 fields.
constexpr int OldPageFields = 56;
// Rows that the old readers add get this flag word before their formats are set.
constexpr uint16_t OldReaderRowFlags = 2;
constexpr int FontCode = 3;

const QString ViewSection = QStringLiteral("DV1Form_Defaults");

// The field of the current layout that an old field of a 56-field page moves to.
constexpr int NewPositionOf(int old)
{
    if (old == 0)
        return 0;
    if (old <= 14)
        return old + 1;  // 2 ... 15
    if (old == 15)
        return 17;
    if (old == 16)
        return 19;
    if (old == 17)
        return 21;
    return old + 5;  // 23 ... 60
}
static_assert(NewPositionOf(OldPageFields - 1) == CDV1_Doc::PageFields - 1);

// Font code 3 and the given alignment, the other flag bits (above the font byte) kept:
// the flag word the store's font and alignment setters would leave, without moving the
// editor.
void SetFormat(CKqEditWindow& store, int field, int row, uint16_t alignment)
{
    const uint16_t flags = store.GetFieldFlags(field, row);
    store.SetFieldFlags(field, row, uint16_t((flags & 0xFF00 & ~CKqEditWindow::AlignmentMask) | FontCode | alignment));
}

[[noreturn]] void Damaged(const char* why)
{
    throw ArchiveException(ArchiveException::BadFormat, why);
}

CDV1_Doc::WriterNames NamesOfThisMachine()
{
    return {UserInfo::computerName().value_or(QString()), UserInfo::userName().value_or(QString())};
}

}  // namespace

CDV1_Doc::CDV1_Doc() : QuestionAnswers(AnswerCount, '\0'), m_writerNames(&NamesOfThisMachine)
{
    resetFieldStore();
}

CDV1_Doc::~CDV1_Doc() = default;

void CDV1_Doc::SetFrontFormats(CKqEditWindow& store)
{
    for (int i = 0; i < FrontFields && store.HasBox(i, 1); ++i)
        SetFormat(store, i, 1, 0);
}

void CDV1_Doc::SetPageFormats(CKqEditWindow& store, int row)
{
    for (int j = 0; j < PageFields && store.HasBox(j, row); ++j)
        SetFormat(store, j, row, Dv1Field::IsPageTextField(j) ? 0 : CKqEditWindow::AlignRightBits);
}

void CDV1_Doc::resetFieldStore()
{
    CKqEditWindow& s = m_fieldStore;
    s.DefineFields(FrontFields, PageFields, true);  // pages 1 and 2
    for (int i = 0; i < FrontFields; ++i) {
        s.SetFieldText(i, QString(), 1);
        s.SetFieldFlags(i, 1, 1);
    }
    for (int j = 0; j < PageFields; ++j) {
        s.SetFieldText(j, QString(), 2);
        s.SetFieldFlags(j, 2, 1);
    }
    SetFrontFormats(s);
    SetPageFormats(s, 2);
    // With an editor the view places it again; without one the store starts on page 1.
    if (!s.editor())
        s.SelectField(0, 1);
}

void CDV1_Doc::Serialize(Archive& ar)
{
    // Read from and written to memory, the file in one piece: one system call each way
    // instead of several for each field of a declaration of many pages.
    QBuffer buffer;
    if (ar.IsStoring()) {
        buffer.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        {
            Archive memory(&buffer, Archive::Store);
            store(memory);
        }
        ar.writeBytes(buffer.data());
    } else {
        m_loadData = ar.readBytes(ar.bytesLeft());
        buffer.setData(m_loadData);
        buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        Archive memory(&buffer, Archive::Load);
        try {
            load(memory);
        } catch (...) {
            m_loadData.clear();
            throw;
        }
        m_loadData.clear();
    }
}

void CDV1_Doc::DeleteContents()
{
    QuestionAnswers = QByteArray(AnswerCount, '\0');
    PageCount = 2;
    OldFrontTexts.clear();
    OldPageTexts.clear();
    resetFieldStore();
}

bool CDV1_Doc::OnOpenDocument(const QString& path)
{
    if (!Document::OnOpenDocument(path))
        return false;
    if (m_openedEmpty)
        ClearPathName();
    return true;
}

bool CDV1_Doc::OnSaveDocument(const QString& path)
{
    m_fieldStore.SelectField(m_fieldStore.GetCurrentField(), 0);
    return Document::OnSaveDocument(path);
}

bool CDV1_Doc::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id == IdFileSave) {
        ui.SetEnabled(IsModified());
        return true;
    }
    if (ui.id == IdFileSaveAs) {
        ui.SetEnabled(true);
        return true;
    }
    return Document::OnUpdateCommand(ui);
}

void CDV1_Doc::SetPageCount(uint16_t pages)
{
    const qsizetype texts = pages >= 1 ? qsizetype(pages - 1) * PageFields : 0;
    OldPageTexts.resize(texts);
    PageCount = pages;
}

void CDV1_Doc::ConvertOldPageLayout()
{
    const int pages = int(OldPageTexts.size()) / PageFields;
    QStringList converted;
    converted.resize(OldPageTexts.size());
    for (int page = 0; page < pages; ++page)
        for (int old = 0; old < OldPageFields; ++old)
            converted[page * PageFields + NewPositionOf(old)] = OldPageTexts[page * OldPageFields + old];
    OldPageTexts = std::move(converted);
}

int CDV1_Doc::GetPageCount() const
{
    return m_fieldStore.GetRowCount();
}

bool CDV1_Doc::CanAddPage() const
{
    return GetPageCount() < MaxPageCount;
}

bool CDV1_Doc::AddPage()
{
    if (!CanAddPage() || !m_fieldStore.AddRow())
        return false;
    const int row = m_fieldStore.GetRowCount();
    for (int j = 0; j < PageFields; ++j)
        m_fieldStore.SetFieldFlags(j, row, 1);
    SetPageFormats(m_fieldStore, row);
    SetModifiedFlag(true);
    return true;
}

bool CDV1_Doc::ClickCheckBox(int box)
{
    if (box < 0 || box >= AnswerCount)
        return false;
    QuestionAnswers = fourteenAnswers();
    SetModifiedFlag(true);
    if (box == 1) {
        for (int cleared : {0, 2, 3, 4, 5})
            QuestionAnswers[cleared] = 0;
        QuestionAnswers[1] = 1;
        return true;
    }
    const int other = box % 2 == 0 ? box + 1 : box - 1;
    QuestionAnswers[box] = 1;
    QuestionAnswers[other] = 0;
    return true;
}

void CDV1_Doc::CalculatePages()
{
    CKqEditWindow& s = m_fieldStore;
    s.SelectField(s.GetCurrentField(), 0);
    const bool flag11a = Profile::instance().GetProfileInt(ViewSection, QStringLiteral("Flag_DV1_11a"), 0) == 1;
    Dv1PageCalculation::CalculatePages(s, flag11a);
    if (s.editor())
        s.SetCurrentText(s.GetFieldText(s.GetCurrentField(), 0));
    SetModifiedFlag(true);
}

// ---------------------------------------------------------------------------------------
// The file

void CDV1_Doc::store(Archive& ar)
{
    const WriterNames names = m_writerNames ? m_writerNames() : WriterNames{};
    ar.writeBytes(QByteArray(Signature300, SignatureLength));
    ar.writeUInt16(Version300);
    ar.writeUInt32(0);  // reserved
    ar.writeBytes(QByteArray(HeaderPadding, char(0xFF)));
    ar.writeStringArray({names.computer, names.user});
    m_fieldStore.Serialize(ar);
    ar.writeByteArray(fourteenAnswers());
    ar.writeUInt8(static_cast<uint8_t>(EndMark));
    DocumentErrorId = ErrorNone;
}

void CDV1_Doc::load(Archive& ar)
{
    DocumentErrorId = ErrorNone;
    m_openedEmpty = false;
    DeleteContents();

    char bytes[SignatureLength];
    if (ar.readUpTo(bytes, SignatureLength) < SignatureLength) {
        m_openedEmpty = true;  // too short to be anything: an empty form
        return;
    }
    const QByteArray signature(bytes, SignatureLength);
    if (!signature.startsWith(SignaturePrefix))
        DocumentErrorId = ErrorUnknownFormat;
    else if (signature == Signature100)
        loadOldLayout(OldLayout::Format100, ar);
    else if (signature == Signature101)
        loadOldLayout(OldLayout::Format101, ar);
    else if (signature == Signature110)
        loadOldLayout(OldLayout::Format110, ar);
    else if (!signature.startsWith(SignatureMajor3))
        DocumentErrorId = ErrorOlderVersion;
    else if (signature != Signature300)
        DocumentErrorId = ErrorNewerVersion;
    else
        loadFormat300(ar);
    m_openedEmpty = DocumentErrorId != ErrorNone;
}

void CDV1_Doc::loadFormat300(Archive& ar)
{
    const uint16_t version = ar.readUInt16();
    if (version != Version300) {
        DocumentErrorId = version < Version300 ? ErrorOlderVersion : ErrorNewerVersion;
        return;
    }
    ar.readBytes(4);  // reserved
    ar.readBytes(HeaderPadding);
    ar.readStringArray();  // the writer's computer and user name, not needed
    loadFieldStoreBlock(ar);
    // The closing '@' is not needed to read the file.
    DocumentErrorId = ErrorNone;
}

void CDV1_Doc::loadFieldStoreBlock(Archive& ar)
{
    // The block is read into a store of its own first: the document's store would pad a
    // short block to its own size and hide that it is not a D.V.1.
    CKqEditWindow probe;
    probe.Serialize(ar);
    if (probe.GetMode() != CKqEditWindow::ModeTable || probe.GetColumnCount() != PageFields ||
        probe.GetFieldCount() < FrontFields)
        Damaged("Die Felder der Datei passen nicht zu einer Zollwertanmeldung D.V.1.");
    const QByteArray answers = readAnswers(ar);

    // Everything is read and checked: now the document's own store reads the same block
    // (it keeps its links and fonts), from a second reading of the file in memory.
    QBuffer again;
    again.setData(m_loadData);
    again.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    Archive second(&again, Archive::Load);
    skipHeader300(second);
    m_fieldStore.Serialize(second);
    QuestionAnswers = answers;
}

void CDV1_Doc::skipHeader300(Archive& ar)
{
    ar.readBytes(SignatureLength);
    ar.readUInt16();
    ar.readBytes(4);  // reserved
    ar.readBytes(HeaderPadding);
    ar.readStringArray();  // the writer's computer and user name
}

QByteArray CDV1_Doc::fourteenAnswers() const
{
    // Whatever a caller left in the array, the file and the view have exactly 14 boxes.
    QByteArray answers = QuestionAnswers.left(AnswerCount);
    answers.append(QByteArray(AnswerCount - answers.size(), '\0'));
    return answers;
}

QByteArray CDV1_Doc::readAnswers(Archive& ar)
{
    const QByteArray answers = ar.readByteArray();
    if (answers.size() != AnswerCount)
        Damaged("Die Antworten der Ankreuzfelder sind beschädigt.");
    return answers;
}

void CDV1_Doc::loadOldLayout(OldLayout layout, Archive& ar)
{
    uint16_t pages = 2;
    if (layout != OldLayout::Format100)
        pages = ar.readUInt16();
    QStringList front = ar.readStringArray();
    QStringList pageTexts = ar.readStringArray();
    QByteArray answers = layout == OldLayout::Format100 ? ar.readBytes(AnswerCount) : readAnswers(ar);

    if (layout == OldLayout::Format100) {
        front.resize(FrontFields);
        pageTexts.resize(PageFields);
    } else {
        if (pages < 1 || pages > MaxPageCount)
            Damaged("Die Seitenzahl der Datei ist ungültig.");
        if (front.size() < FrontFields)
            Damaged("Der Datei fehlen Felder der ersten Seite.");
    }
    OldFrontTexts = std::move(front);
    OldPageTexts = std::move(pageTexts);
    QuestionAnswers = std::move(answers);
    SetPageCount(pages);
    if (layout != OldLayout::Format110)
        ConvertOldPageLayout();

    CKqEditWindow& s = m_fieldStore;
    s.SetRowCount(PageCount - 1, OldReaderRowFlags);
    for (int i = 0; i < FrontFields; ++i) {
        s.SetFieldText(i, OldFrontTexts[i], 1);
        SetFormat(s, i, 1, 0);
    }
    for (int page = 2; page <= PageCount; ++page) {
        for (int j = 0; j < PageFields; ++j)
            s.SetFieldText(j, OldPageTexts[(page - 2) * PageFields + j], page);
        SetPageFormats(s, page);
    }
    OldFrontTexts.clear();
    OldPageTexts = QStringList{QString()};
    DocumentErrorId = ErrorNone;
}

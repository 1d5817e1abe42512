#include "forms/model/CDV1_Doc.h"

#include "forms/model/Dv1Geometry.h"
#include "forms/model/Dv1PageCalculation.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "platform/model/Archive.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/UserInfo.h"

#include <QByteArray>

namespace {

constexpr char SignaturePrefix[] = "KWB-DV1Form@";
constexpr char SignatureMajor3[] = "KWB-DV1Form@3";
constexpr char Signature100[] = "KWB-DV1Form@1.00";
constexpr char Signature101[] = "KWB-DV1Form@1.01";
constexpr char Signature110[] = "KWB-DV1Form@1.10";
constexpr int SignatureLength = Dv1Kind.signatureLength;
constexpr uint16_t Version300 = 300;
constexpr int HeaderPadding = 10;  // ten bytes 0xFF after the reserved value

// The largest declaration the format holds. The page count is one byte of the field store's
// mode word: 255 pages, the front page's 12 fields and 61 on each of the 254 others. The
// format sets no length for a text; a field is taken at 32,767 characters, the most a
// Windows edit box takes by default and far more than any box of the paper form shows. Each
// field is then a wide string with its longest prefix (the marker FF FE FF, then FF and a
// 16-bit length) and its flag word; the writer's two names are taken at the same length:
//   header 32 bytes, names: count 2 + 2 × (6 + 2 × 32,767),
//   block: signature and version 4, two text counts, two flag counts, mode word and
//   column count 12, then 12 + 254 × 61 = 15,506 fields × (6 + 2 × 32,767 + 2) bytes,
//   answers: count 2 + 14, end mark 1.
// The 1.x layouts hold as many texts or fewer and no flag words, so the bound covers them.
// It is for the whole file, so one field may be longer as long as the others are not. The
// margin of 1 MiB takes in whatever lies behind the end mark (the reader never looks there;
// copying and mail programs sometimes pad files).
constexpr qint64 LongestText = 32767;
constexpr qint64 TextBytes = 6 + 2 * LongestText;
constexpr qint64 FieldBytes = TextBytes + 2;
constexpr qint64 HeaderBytes = SignatureLength + 2 + 4 + HeaderPadding;
constexpr qint64 NamesBytes = 2 + 2 * TextBytes;
constexpr qint64 BlockFrame = 4 + 12;
constexpr qint64 MostFields = CDV1_Doc::FrontFields + qint64(CDV1_Doc::MaxPageCount - 1) * CDV1_Doc::PageFields;
constexpr qint64 AnswersBytes = 2 + CDV1_Doc::AnswerCount;
constexpr qint64 FileMargin = 1024 * 1024;

// Continuation pages of the 1.00 and 1.01 files had 56 fields.
constexpr int OldPageFields = 56;
// Rows that the old readers add get this flag word before their formats are set.
constexpr uint16_t OldReaderRowFlags = 2;
constexpr int FontCode = 3;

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

// A string array whose count is checked against the most texts the declaration can use before
// anything is read for it: an empty text is one byte in the file and many in memory, so an
// unchecked count would let a file cost many times its size.
QStringList ReadTexts(Archive& ar, uint32_t most, const char* tooMany, const char* tooLong)
{
    const uint32_t count = ar.readCount();
    if (count > most)
        Damaged(tooMany);
    if (count > ar.bytesLeft())  // every text takes at least its one length byte
        throw ArchiveException(ArchiveException::EndOfFile, PlatformMessages::unexpectedEndOfData());
    QStringList texts;
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        texts.append(ar.readString(CKqEditWindow::MaxTextLength, tooLong));
    return texts;
}

// A writer stores two names; the limit only keeps a crafted count from costing time.
constexpr uint32_t MostNames = 0xFFFF;
// The front page's texts of an old layout: 12, and no more than a field store takes.
constexpr uint32_t MostFrontTexts = 0xFFFF;
// The continuation pages' texts of an old layout: 254 pages of at most 61.
constexpr uint32_t MostPageTexts = uint32_t(CDV1_Doc::MaxPageCount - 1) * CDV1_Doc::PageFields;

CDV1_Doc::WriterNames NamesOfThisMachine()
{
    return {UserInfo::computerName().value_or(QString()), UserInfo::userName().value_or(QString())};
}

}  // namespace

const qint64 CDV1_Doc::MaxFileSize =
    HeaderBytes + NamesBytes + BlockFrame + MostFields * FieldBytes + AnswersBytes + 1 + FileMargin;

CDV1_Doc::CDV1_Doc(const FormsEnvironment& environment)
    : FormDocument(Dv1Kind, environment), QuestionAnswers(AnswerCount, '\0'), m_writerNames(&NamesOfThisMachine)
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
    // An empty form is no change of the clerk's.
    CKqEditWindow::QuietChanges resetting(s);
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

void CDV1_Doc::DeleteContents()
{
    QuestionAnswers = QByteArray(AnswerCount, '\0');
    PageCount = 2;
    OldFrontTexts.clear();
    OldPageTexts.clear();
    resetFieldStore();
}

bool CDV1_Doc::OnSaveDocument(const QString& path)
{
    // The store holds what was typed; the typing in the box ends with the save.
    m_fieldStore.EndTyping();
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

std::optional<Dv1PageCalculation::AmountNotUnderstood> CDV1_Doc::CalculatePages()
{
    CKqEditWindow& s = m_fieldStore;
    const bool flag11a = Environment().profileInt(Kind().section(), Dv1Settings::Flag_DV1_11a.name(),
                                                  Dv1Settings::Flag_DV1_11a.defaultValue) == 1;
    if (auto refused = Dv1PageCalculation::CalculatePages(s, flag11a))
        return refused;
    if (s.editor())
        s.SetCurrentText(s.GetFieldText(s.GetCurrentField(), 0));
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// The file

void CDV1_Doc::StoreAfterSignature(Archive& ar)
{
    const WriterNames names = m_writerNames ? m_writerNames() : WriterNames{};
    ar.writeUInt16(Version300);
    ar.writeUInt32(0);  // reserved
    ar.writeBytes(QByteArray(HeaderPadding, char(0xFF)));
    ar.writeStringArray({names.computer, names.user});
    m_fieldStore.Serialize(ar);
    ar.writeByteArray(fourteenAnswers());
    DocumentErrorId = ErrorNone;
}

void CDV1_Doc::PrepareLoad()
{
    DeleteContents();
}

void CDV1_Doc::LoadAfterSignature(const QByteArray& signature, Archive& ar)
{
    const QByteArray signature300 = Kind().writtenSignature();
    const bool readable = signature == signature300 || signature == Signature100 || signature == Signature101 ||
                          signature == Signature110;
    if (!signature.startsWith(SignaturePrefix))
        DocumentErrorId = ErrorUnknownFormat;
    else if (readable && RefuseLargerThan(MaxFileSize, ar))
        return;
    else if (signature == Signature100)
        loadOldLayout(OldLayout::Format100, ar);
    else if (signature == Signature101)
        loadOldLayout(OldLayout::Format101, ar);
    else if (signature == Signature110)
        loadOldLayout(OldLayout::Format110, ar);
    else if (!signature.startsWith(SignatureMajor3))
        DocumentErrorId = ErrorOlderVersion;
    else if (signature != signature300)
        DocumentErrorId = ErrorNewerVersion;
    else
        loadFormat300(ar);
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
    // The writer's computer and user name, not needed.
    ReadTexts(ar, MostNames, FormsMessages::tooManyAuthorNames(), FormsMessages::authorNameTooLong());
    loadFieldStoreBlock(ar);
    // The closing '@' is not needed to read the file.
    DocumentErrorId = ErrorNone;
}

void CDV1_Doc::loadFieldStoreBlock(Archive& ar)
{
    // The block is read into a store of its own first: the document's store would pad a
    // short block to its own size and hide that it is not a D.V.1.
    const qint64 blockStart = ar.position();
    {
        CKqEditWindow probe;
        probe.Serialize(ar);
        if (probe.GetMode() != CKqEditWindow::ModeTable || probe.GetColumnCount() != PageFields ||
            probe.GetFieldCount() < FrontFields)
            Damaged(FormsMessages::fieldsDoNotFitDv1());
    }  // its texts go before the second reading
    const QByteArray answers = readAnswers(ar);
    const qint64 end = ar.position();

    // Everything is read and checked: now the document's own store reads the same block
    // (it keeps its links and fonts), from a second reading of the file.
    ar.seek(blockStart);
    m_fieldStore.Serialize(ar);
    ar.seek(end);
    QuestionAnswers = answers;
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
        Damaged(FormsMessages::checkBoxAnswersDamaged());
    return answers;
}

void CDV1_Doc::loadOldLayout(OldLayout layout, Archive& ar)
{
    uint16_t pages = 2;
    if (layout != OldLayout::Format100)
        pages = ar.readUInt16();
    QStringList front =
        ReadTexts(ar, MostFrontTexts, FormsMessages::tooManyFrontPageFields(), FormsMessages::textTooLong());
    QStringList pageTexts =
        ReadTexts(ar, MostPageTexts, FormsMessages::tooManyFollowingPageFields(), FormsMessages::textTooLong());
    QByteArray answers = layout == OldLayout::Format100 ? ar.readBytes(AnswerCount) : readAnswers(ar);

    if (layout == OldLayout::Format100) {
        front.resize(FrontFields);
        pageTexts.resize(PageFields);
    } else {
        if (pages < 1 || pages > MaxPageCount)
            Damaged(FormsMessages::pageCountInvalid());
        if (front.size() < FrontFields)
            Damaged(FormsMessages::frontPageFieldsMissing());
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

#include "forms/model/CEinheitspapierDoc.h"

#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhFormRules.h"
#include "forms/model/EhOldFormats.h"
#include "forms/model/FormsEnvironment.h"
#include "platform/model/Archive.h"
#include "resources/StringTable.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr char Signature200[] = "KWB-EHForm@2.00";
constexpr char Signature100[] = "KWB-AEForm@1.00";
constexpr char Signature110[] = "KWB-AEForm@1.10";
constexpr char Signature120[] = "KWB-AEForm@1.20";
constexpr char Signature141[] = "KWB-AEForm@1.41";
constexpr char Signature150[] = "KWB-AEForm@1.50";
constexpr char Signature151[] = "KWB-AEForm@1.51";
constexpr int HeaderPadding = 16;  // sixteen bytes 0xFF after the signature

// The largest document the format holds. The format itself sets no length for a text; a box
// is taken at 32,767 characters, the most a Windows edit box takes by default and far more
// than any box of the paper form shows. Each box is then a wide string with its
// longest prefix (the marker FF FE FF, then FF and a 16-bit length) and its flag word:
//   header 42 bytes, block signature and version 4, two text counts, two flag counts,
//   mode word and column count 12, end mark 1;
//   154 + 254 × 214 = 54,510 boxes × (6 + 2 × 32,767 + 2) bytes.
// The bound is for the whole file, so one box may be longer as long as the others are not.
// The margin of 1 MiB takes in whatever lies behind the end mark (the reader never looks
// there; copying and mail programs sometimes pad files).
constexpr qint64 LongestBoxText = 32767;
constexpr qint64 BoxBytes = 6 + 2 * LongestBoxText + 2;
constexpr qint64 FileFrame = 42 + 4 + 12 + 1;
constexpr qint64 FileMargin = 1024 * 1024;

// New continuation sheets get this flag word in every box.
constexpr uint16_t NewSheetFlags = 2;

// Presets of a new document.
constexpr int PresetEnabled = 0x04;
constexpr int FieldDeclarantNumber = 24;  // box 14, customs number
constexpr int FieldDeclarant = 25;  // box 14
constexpr int FieldBox17B = 30;
constexpr int FieldBox34B = 60;
constexpr int FieldStampA = 6;
constexpr int FieldStampC = 83;
constexpr int FirstDeclarantString = 1057;  // "Anmelder" 1 ... 4 choose strings 1057 ... 1060
constexpr int DeclarantChoices = 4;

QString declarantText(int choice)
{
    if (choice < 1 || choice > DeclarantChoices)
        return {};
    return StringTable::load(FirstDeclarantString - 1 + choice);
}

}  // namespace

int32_t CEinheitspapierDoc::FormCodeOf(int formType)
{
    switch (formType) {
    case 0: return 3;
    case 1: return 7;
    case 2: return 10;
    case 3: return 11;
    default: return 5;
    }
}

int CEinheitspapierDoc::FormTypeOf(int32_t formCode)
{
    switch (formCode) {
    case 3: return 0;
    case 7: return 1;
    case 10: return 2;
    case 11: return 3;
    default: return 5;
    }
}

const qint64 CEinheitspapierDoc::MaxFileSize =
    FileFrame + qint64(FirstSheetFields + qint64(MaxSheetCount) * SheetFields) * BoxBytes + FileMargin;

CEinheitspapierDoc::CEinheitspapierDoc(const FormsEnvironment& environment)
    : FormDocument(EinheitspapierKind, environment), m_today(&QDate::currentDate)
{
    CKqEditWindow::QuietChanges settingUp(m_fieldStore);
    m_fieldStore.DefineFields(FirstSheetFields, SheetFields, true);
    // The boxes' fonts and alignments of a new form; a file that is read brings its own.
    EhFieldFormats::SetDefaultFormats(m_fieldStore);
}

CEinheitspapierDoc::~CEinheitspapierDoc() = default;

void CEinheitspapierDoc::DeleteContents()
{
    CKqEditWindow::QuietChanges resetting(m_fieldStore);
    // Through SetSheetCount, so that the field store's rows follow the sheet count.
    SetSheetCount(1);
    InputTaxDeductible = 0;
    Reserved = 0;
    SetNewDocumentDefaults();
}

bool CEinheitspapierDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    SetNewDocumentDefaults();
    return true;
}

bool CEinheitspapierDoc::OnSaveDocument(const QString& path)
{
    // The store holds what was typed; the typing in the box ends with the save.
    m_fieldStore.EndTyping();
    return Document::OnSaveDocument(path);
}

bool CEinheitspapierDoc::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id == IdFileSaveAs) {
        ui.SetEnabled(IsModified());
        return true;
    }
    return Document::OnUpdateCommand(ui);
}

void CEinheitspapierDoc::SetNewDocumentDefaults()
{
    const FormsEnvironment& environment = Environment();
    const QString section = Kind().section();
    auto setting = [&](const FormSetting& s) { return environment.profileInt(section, s.name(), s.defaultValue); };
    auto text = [&](const FormSetting& s) { return environment.profileString(section, s.name()); };
    // A form starts so; the clerk has changed nothing yet.
    CKqEditWindow::QuietChanges presets(m_fieldStore);

    using namespace EhSettings;
    if (setting(Feld14) & PresetEnabled) {
        m_fieldStore.SetFieldText(FieldDeclarant, declarantText(setting(Anmelder)), 1);
        m_fieldStore.SetFieldText(FieldDeclarantNumber, text(ZollNummer2), 1);
    }
    if (setting(Feld17) & PresetEnabled)
        m_fieldStore.SetFieldText(FieldBox17B, text(Bundesland2), 1);
    if (setting(Feld34) & PresetEnabled)
        m_fieldStore.SetFieldText(FieldBox34B, text(Bundesland1), 1);

    if (setting(AutoDateInStamp) == 1) {
        const QDate today = m_today();
        const QString date = QString::asprintf("%d.%d.%d", today.day(), today.month(), today.year());
        if (setting(Stamp_A) != 0)
            m_fieldStore.SetFieldText(FieldStampA, date, 1);
        if (setting(Stamp_C) != 0)
            m_fieldStore.SetFieldText(FieldStampC, date, 1);
    }
}

bool CEinheitspapierDoc::SetSheetCount(uint16_t sheets)
{
    if (sheets == 0 || sheets > MaxSheetCount)
        return false;
    SheetCount = sheets;
    m_fieldStore.SetRowCount(sheets, NewSheetFlags);
    return true;
}

EhFormSettings CEinheitspapierDoc::FormSettings() const
{
    const FormsEnvironment& environment = Environment();
    const QString section = Kind().section();
    auto setting = [&](const FormSetting& s) { return environment.profileInt(section, s.name(), s.defaultValue); };
    EhFormSettings settings;
    settings.AutoFillPositions = setting(EhSettings::AutoFillPositions);
    settings.Stamp_A = setting(EhSettings::Stamp_A);
    settings.Stamp_AUnsetUsed = setting({EhSettings::Stamp_A.entry, 1});
    settings.Stamp_C = setting(EhSettings::Stamp_C);
    return settings;
}

CEinheitspapierDoc::AddSheetOutcome CEinheitspapierDoc::CheckAddSheet()
{
    if (SheetCount >= MaxSheetCount)
        return AddSheetOutcome::AtSheetLimit;
    if (!EhFormRules(m_fieldStore, FormSettings()).CanAddSheet(SheetCount))
        return AddSheetOutcome::GoodsItemsIncomplete;
    return AddSheetOutcome::Added;
}

CEinheitspapierDoc::AddSheetOutcome CEinheitspapierDoc::AddSheet(const ShowNewSheet& showNewSheet)
{
    if (const AddSheetOutcome refusal = CheckAddSheet(); refusal != AddSheetOutcome::Added)
        return refusal;
    EhFormRules rules(m_fieldStore, FormSettings());
    if (!SetSheetCount(uint16_t(SheetCount + 1)))
        return AddSheetOutcome::AtSheetLimit;
    const int page = SheetCount + 1;
    if (showNewSheet)
        showNewSheet(page);
    const int field = m_fieldStore.GetCurrentField();
    const int row = m_fieldStore.GetCurrentRow();
    rules.PrepareNewSheet(page);
    // Preparing moves the cursor through the new sheet; it goes back to the box it stood
    // on, which the view made one that may be edited.
    m_fieldStore.SelectField(field, row);
    numberItemBoxesIfAutomatic();
    return AddSheetOutcome::Added;
}

CEinheitspapierDoc::RemoveSheetOutcome CEinheitspapierDoc::RemoveLastSheet()
{
    if (!CanRemoveLastSheet() || !SetSheetCount(uint16_t(SheetCount - 1)))
        return RemoveSheetOutcome::OnlyOneSheet;
    numberItemBoxesIfAutomatic();
    return RemoveSheetOutcome::Removed;
}

CEinheitspapierDoc::VariantOutcome CEinheitspapierDoc::ChangeFormVariant(int formType)
{
    if (formType < 0 || formType >= FieldDef::VariantCount)
        return VariantOutcome::NotAVariant;
    if (FormType == formType)
        return VariantOutcome::AlreadySet;
    FormType = formType;
    SetModifiedFlag(true);
    return VariantOutcome::Changed;
}

void CEinheitspapierDoc::ForgetExportFile()
{
    if (IsExportFile())
        FormType = -1;
}

bool CEinheitspapierDoc::TakeFirstVariant(int variant)
{
    if (!NeedsVariant())
        return false;
    FormType = variant >= 0 && variant < FieldDef::VariantCount ? variant : 0;
    return true;
}

void CEinheitspapierDoc::FillItemBoxes()
{
    EhFormRules(m_fieldStore, FormSettings()).FillItemBoxes(SheetCount);
}

void CEinheitspapierDoc::numberItemBoxesIfAutomatic()
{
    // The count of sheets and the items' places are in boxes 3, 5 and 32 of every sheet: a
    // sheet or an item that changed its place leaves them wrong on the paper otherwise.
    const EhFormSettings settings = FormSettings();
    if (settings.AutoFillPositions != 0)
        EhFormRules(m_fieldStore, settings).FillItemBoxes(SheetCount);
}

void CEinheitspapierDoc::GoodsItemMoved()
{
    numberItemBoxesIfAutomatic();
}

bool CEinheitspapierDoc::ReadOldLayout(OldLayout layout, Archive& ar)
{
    switch (layout) {
    case OldLayout::Format110: EhOldFormats::Read(*this, EhOldFormats::Layout::Format110, ar); break;
    case OldLayout::Format120: EhOldFormats::Read(*this, EhOldFormats::Layout::Format120, ar); break;
    case OldLayout::Format150: EhOldFormats::Read(*this, EhOldFormats::Layout::Format150, ar); break;
    case OldLayout::Format151: EhOldFormats::Read(*this, EhOldFormats::Layout::Format151, ar); break;
    }
    return true;
}

void CEinheitspapierDoc::StoreAfterSignature(Archive& ar)
{
    ar.writeBytes(QByteArray(HeaderPadding, char(0xFF)));
    ar.writeUInt16(SheetCount);
    ar.writeUInt32(Reserved);
    ar.writeUInt8(static_cast<uint8_t>(InputTaxDeductible & 0xFF));
    ar.writeInt32(FormCodeOf(FormType));
    m_fieldStore.Serialize(ar);
}

void CEinheitspapierDoc::PrepareLoad()
{
    DeleteContents();
    SetSheetCount(1);
}

void CEinheitspapierDoc::LoadAfterSignature(const QByteArray& signature, Archive& ar)
{
    if (signature == Kind().writtenSignature() || signature == Signature200) {
        if (!RefuseLargerThan(MaxFileSize, ar))
            loadFormat2(ar);
    } else if (signature == Signature100)
        DocumentErrorId = ErrorOlderVersion;
    else if (signature == Signature110)
        loadOldLayout(OldLayout::Format110, ar);
    else if (signature == Signature120 || signature == Signature141)
        loadOldLayout(OldLayout::Format120, ar);
    else if (signature == Signature150)
        loadOldLayout(OldLayout::Format150, ar);
    else if (signature == Signature151)
        loadOldLayout(OldLayout::Format151, ar);
    else
        DocumentErrorId = ErrorUnknownFormat;
}

void CEinheitspapierDoc::loadOldLayout(OldLayout layout, Archive& ar)
{
    EhOldFormats::Layout body = EhOldFormats::Layout::Format110;
    switch (layout) {
    case OldLayout::Format110: body = EhOldFormats::Layout::Format110; break;
    case OldLayout::Format120: body = EhOldFormats::Layout::Format120; break;
    case OldLayout::Format150: body = EhOldFormats::Layout::Format150; break;
    case OldLayout::Format151: body = EhOldFormats::Layout::Format151; break;
    }
    // A file larger than any document of its layout is refused before its body is read.
    if (RefuseLargerThan(EhOldFormats::MaxFileSize(body), ar))
        return;
    DocumentErrorId = ReadOldLayout(layout, ar) ? ErrorNone : ErrorOlderVersion;
}

void CEinheitspapierDoc::loadFormat2(Archive& ar)
{
    // The header is taken over only once the whole block was read, so that a damaged
    // file changes nothing, not even the form variant, which survives resets.
    ar.readBytes(HeaderPadding);
    ar.readUInt16();  // the sheet count; the block's own rows decide (adoptLoadedRows)
    const uint32_t reserved = ar.readUInt32();
    const uint8_t inputTax = ar.readUInt8();
    const int32_t formCode = ar.readInt32();
    m_fieldStore.Serialize(ar);

    DocumentErrorId = ErrorNone;
    Reserved = reserved;
    InputTaxDeductible = (InputTaxDeductible & ~0xFF) | inputTax;
    FormType = FormTypeOf(formCode);
    adoptLoadedRows();
}

void CEinheitspapierDoc::adoptLoadedRows()
{
    CKqEditWindow& fields = m_fieldStore;
    const bool table = fields.GetMode() == CKqEditWindow::ModeTable;
    const bool hasSheets = table && fields.GetRowCount() >= 2;
    // Older files (2.00) have fewer boxes; the view addresses every box of the current
    // layout, so the store never stays below it.
    const uint16_t fieldCount = std::max(FirstSheetFields, fields.GetFieldCount());
    const uint16_t columnCount = std::max(SheetFields, fields.GetColumnCount());
    if (!table)
        fields.DefineFields(fieldCount, columnCount, false);  // keeps the first sheet
    else if (fieldCount != fields.GetFieldCount() || columnCount != fields.GetColumnCount())
        fields.GrowFields(fieldCount, columnCount);
    // A form always has a continuation sheet: a block without one gets an empty one.
    if (!hasSheets) {
        fields.SetRowCount(0, NewSheetFlags);
        fields.SetRowCount(1, NewSheetFlags);
    }
    // The sheet count follows the rows the store really has, so the two never disagree.
    SheetCount = static_cast<uint16_t>(fields.GetRowCount() - 1);
}

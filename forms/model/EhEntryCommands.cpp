/*
 * Carries out F2 presets and the input dialogs that open when a box is entered, on the document's
 * field store. insertPreset looks up the EhPresets entry for the current field and sheet and then
 * runs its dialog, its help topic or its date question. When there is no such entry, it falls back
 * to the box's input dialog. runEntryAction chooses between the stamp, box 44 and box 47 dialogs;
 * it stores the direction of travel in m_onward, and goOn uses it to step on once the dialog
 * closes. Each dialog's reply is written only when it ended with OK.
 */
#include "forms/model/EhEntryCommands.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhEntryView.h"
#include "forms/model/EhFormRules.h"
#include "forms/model/FormsEnvironment.h"
#include "platform/model/MessageBox.h"
#include "resources/StringTable.h"

#include <QDate>

namespace {

// The string-table id of the date question, and the help contexts set before the box 44 and box 47
// dialogs.
constexpr int kStringInsertDate = 143;
constexpr int kHelpBox44 = 444;
constexpr int kHelpBox47 = 447;

// The profile section of the stamp settings that entrySettings reads.
QString section()
{
    return QStringLiteral("EHForm_Defaults");
}

}  // namespace

using namespace EhPresets;

// A null document leaves m_store null, and the public methods test for that. m_dialogs can also be
// null. isHidden, isEditable and entryActionOf read m_document unchecked, so they are reached only
// after those tests.
EhEntryCommands::EhEntryCommands(CEinheitspapierDoc* document, FormsEnvironment& environment, EhEntryView& view)
    : m_view(view), m_environment(environment), m_document(document),
      m_store(document ? &document->FieldStore() : nullptr), m_dialogs(environment.entryDialogs())
{}

bool EhEntryCommands::onFirstSheet() const
{
    // Page 1 is the first sheet; any other page counts as a continuation sheet.
    return m_view.shownPage() == 1;
}

const Entry* EhEntryCommands::currentEntry() const
{
    if (!m_store)
        return nullptr;
    return Find(m_store->GetCurrentField(), onFirstSheet());
}

bool EhEntryCommands::available(const Entry& entry) const
{
    switch (entry.action) {
    // A dialog preset needs its own dialog installed. A help topic needs only the dialogs object,
    // and the date question needs neither, because it uses MessageBox.
    case Action::RunDialog: return m_dialogs && m_dialogs->has(entry.dialog);
    case Action::HelpTopic: return m_dialogs != nullptr;
    case Action::DateQuestion: return true;
    }
    return false;
}

bool EhEntryCommands::presetEnabled() const
{
    const Entry* entry = currentEntry();
    // Matches insertPreset's fallback: F2 is enabled when either the preset can run or the box has
    // an input dialog.
    return (entry && available(*entry)) || hasEntryDialog();
}

EntrySettings EhEntryCommands::entrySettings() const
{
    EntrySettings settings;
    // Defaults when the profile has no value: both stamps 0, three-line stamp 1.
    settings.Stamp_A = m_environment.profileInt(section(), QStringLiteral("Stamp_A"), 0);
    settings.Stamp_C = m_environment.profileInt(section(), QStringLiteral("Stamp_C"), 0);
    settings.ThreeLineInStamp = m_environment.profileInt(section(), QStringLiteral("3LineInStamp"), 1);
    return settings;
}

bool EhEntryCommands::isHidden(int field) const
{
    // The hidden flag always comes from the first sheet's definitions, for the document's form
    // type.
    return m_environment.firstSheetDefinitions().hasFlag(field, m_document->FormType, FieldDef::FieldHidden);
}

bool EhEntryCommands::isEditable(int field, bool firstSheet) const
{
    return EhNavigation(m_environment.firstSheetDefinitions(), m_environment.sheetDefinitions(), m_document->FormType)
        .IsEditable(field, firstSheet);
}

void EhEntryCommands::write(int field, const QString& text)
{
    // Writing goes through selection, so after a write the store's current field is the field just
    // written (row 0).
    m_store->SelectField(field, 0);
    m_store->SetCurrentText(text);
}

// ---------------------------------------------------------------------------------------
// F2

void EhEntryCommands::insertPreset()
{
    if (!m_store || !m_document)
        return;
    const Entry* entry = currentEntry();
    // With no runnable preset, F2 opens the box's input dialog. openEntryDialog returns false when
    // there is none, and then F2 does nothing.
    if (!entry || !available(*entry)) {
        openEntryDialog();
        return;
    }
    switch (entry->action) {
    case Action::HelpTopic: m_dialogs->showHelpTopic(HelpTopicId); return;
    case Action::DateQuestion: askForDate(); return;
    case Action::RunDialog: runPresetDialog(*entry); return;
    }
}

void EhEntryCommands::askForDate()
{
    // Only Yes writes today's date into the current box, redraws, and steps to the next field.
    if (MessageBox::show(StringTable::load(kStringInsertDate), MessageBox::YesNo | MessageBox::IconQuestion) !=
        MessageBox::IdYes)
        return;
    m_store->SetCurrentText(DateText(QDate::currentDate()));
    m_view.redraw();
    m_view.nextField();
}

void EhEntryCommands::runPresetDialog(const Entry& entry)
{
    // For HiddenBox1 entries, fields hidden for this form type are sent to the dialog as empty and
    // are never written.
    const bool box1 = (entry.special & HiddenBox1) != 0;
    EhEntryDialogs::Request request;
    request.dialog = entry.dialog;
    request.kind = entry.kind;
    for (int i = 0; i < entry.inCount; ++i) {
        const int field = entry.in[size_t(i)];
        // A negative input field still adds an empty text, so the dialog's texts stay in the
        // positions it expects.
        const bool empty = field < 0 || (box1 && isHidden(field));
        request.texts << (empty ? QString() : m_store->GetFieldText(field, 0));
    }
    // The dialogs that fill a box of several lines measure it on the paper.
    const bool measured = entry.dialog == Dialog::Address || entry.dialog == Dialog::Goods;
    // The measure uses the first output field in row 0, its text trimmed at the end, with the
    // default format.
    const EhEntryDialogs::PaperCheck fits = [this, field = entry.out[0].field](const QString& text) {
        return m_view.fitsOnPaper(field, 0, EhFormRules::TrimmedEnd(text), {});
    };
    const EhEntryDialogs::Reply reply = measured ? m_dialogs->run(request, fits) : m_dialogs->run(request);
    if (!reply.ok)
        return;

    // With Field11bPrint off, entries marked NameWithField11b skip their second write.
    const bool withName = m_environment.profileInt(QStringLiteral("Settings"), QStringLiteral("Field11bPrint"), 0) != 0;
    bool lastSkipped = false;
    for (int i = 0; i < entry.outCount; ++i) {
        const Write out = entry.out[size_t(i)];
        // A reply shorter than the entry expects gives an empty text, which clears that box.
        QString text = out.reply < reply.texts.size() ? reply.texts[out.reply] : QString();
        if (i == 0 && (entry.special & TrimFirstWrite))
            text = EhFormRules::TrimmedEnd(text);
        if (i == 1 && (entry.special & NameWithField11b) && !withName)
            continue;
        // SkipNotEditable concerns only the last write. lastSkipped records it for the cursor step
        // below.
        if (i == entry.outCount - 1 && (entry.special & SkipNotEditable) && !isEditable(out.field, onFirstSheet())) {
            lastSkipped = true;
            continue;
        }
        // A hidden box is still selected, so the current field ends where a write would have left
        // it.
        if (box1 && isHidden(out.field)) {
            m_store->SelectField(out.field, 0);
            continue;
        }
        write(out.field, text);
    }

    switch (entry.cursor) {
    case Cursor::NextStep:
        // NextStep can first reselect a given field, so the step starts from there instead of from
        // the last box written.
        if (entry.cursorField >= 0)
            m_store->SelectField(entry.cursorField, 0);
        m_view.nextField();
        break;
    case Cursor::TwoNextSteps:
        // Two steps from a skipped box land where one step from the box before it does.
        m_view.nextField();
        if (!lastSkipped)
            m_view.nextField();
        break;
    case Cursor::ActivateAfter: m_view.activateField(entry.cursorField, 0); break;
    case Cursor::Stay: break;
    }
    // The redraw comes after the cursor has moved, so the new position is shown as well.
    m_view.redraw();
}

// ---------------------------------------------------------------------------------------
// Entry actions

EntryAction EhEntryCommands::entryActionOf(int field, bool firstSheet) const
{
    // The stamp settings are read from the profile on every call, so a changed setting takes
    // effect at once.
    return EntryActionOf(field, firstSheet, entrySettings(), isEditable(field, firstSheet), m_document->FormType);
}

bool EhEntryCommands::dialogAvailable(const EntryAction& action) const
{
    switch (action.kind) {
    case EntryKind::None: return false;
    case EntryKind::StampText: return m_dialogs->has(Dialog::StampText);
    case EntryKind::Box44: return m_dialogs->has(Dialog::Box44);
    case EntryKind::Box47: return m_dialogs->has(Dialog::Box47);
    case EntryKind::Box47Sum: return m_dialogs->has(Dialog::Box47Sum);
    }
    return false;
}

bool EhEntryCommands::hasEntryDialog() const
{
    if (!m_store || !m_document || !m_dialogs)
        return false;
    // Uses the current field and the page on show, as runEntryAction does.
    return dialogAvailable(entryActionOf(m_store->GetCurrentField(), onFirstSheet()));
}

bool EhEntryCommands::openEntryDialog()
{
    // Without an input dialog this returns false and the key goes on as usual.
    if (!hasEntryDialog())
        return false;
    // Asked for in the box itself: afterwards the cursor goes on as after Tab.
    return runEntryAction(m_store->GetCurrentField(), m_view.shownPage(), EhNavigation::Direction::Forward);
}

bool EhEntryCommands::runEntryAction(int field, int row, EhNavigation::Direction onward)
{
    if (!m_store || !m_document || !m_dialogs)
        return false;
    // Row 1 is the first sheet; any other row is a continuation sheet.
    const bool firstSheet = row == 1;
    const EntryAction action = entryActionOf(field, firstSheet);
    if (!dialogAvailable(action))
        return false;
    // Set only when a dialog will actually run, before it opens, so that goOn steps on in the
    // caller's direction.
    m_onward = onward;
    switch (action.kind) {
    case EntryKind::None: return false;
    case EntryKind::StampText: runStampInput(field, firstSheet); return true;
    case EntryKind::Box44: runBox44(); return true;
    // Box 47 uses row 1 on the first sheet and row 0 on continuation sheets. The summary always
    // uses row 0.
    case EntryKind::Box47: runBox47(action.firstCell, firstSheet ? 1 : 0, false); return true;
    case EntryKind::Box47Sum: runBox47(action.firstCell, 0, true); return true;
    }
    return false;
}

void EhEntryCommands::goOn()
{
    m_view.stepAfterEntryDialog(m_onward);
}

void EhEntryCommands::runStampInput(int field, bool firstSheet)
{
    EhEntryDialogs::Request request;
    request.dialog = Dialog::StampText;
    // The dialog starts from the text already in the box.
    request.texts << m_store->GetCurrentText();
    // Printed bold and centred, in the font its number of lines chooses.
    const EhEntryDialogs::PaperCheck fits = [this, field, firstSheet](const QString& text) {
        const QString trimmed = EhFormRules::TrimmedEnd(text);
        // The text is measured in the font StampFontCode picks for it, bold and centred, the way
        // it will be printed.
        return m_view.fitsOnPaper(field, firstSheet ? 1 : 0, trimmed,
                                  {StampFontCode(trimmed), true, CKqEditWindow::AlignCenterBits});
    };
    const EhEntryDialogs::Reply reply = m_dialogs->run(request, fits);
    // Cancel changes nothing but still moves the cursor on.
    if (!reply.ok) {
        goOn();
        return;
    }
    const QString text = EhFormRules::TrimmedEnd(reply.texts.value(0));
    const int font = StampFontCode(text);
    m_store->SetCurrentText(text);
    // On the first sheet, fields 4 and 7 are also copied to field - 2 in row 2 (7 goes to 5), with
    // the same font, centring and bold.
    const bool copied = firstSheet && (field == 4 || field == 7);
    if (copied)
        m_store->SetFieldText(field - 2, text, 2);
    // The font row is 1 on the first sheet and the store's current row on continuation sheets.
    m_store->SetFieldFont(field, firstSheet ? 1 : m_store->GetCurrentRow(), font);
    if (copied)
        m_store->SetFieldFont(field - 2, 2, font);
    // AlignCenter and SetBold act on the current field; the At versions reach the copy.
    m_store->AlignCenter();
    m_store->SetBold();
    if (copied) {
        m_store->AlignCenterAt(field - 2, 2);
        m_store->SetBoldAt(field - 2, 2);
    }
    m_view.redraw();
    goOn();
}

void EhEntryCommands::runBox44()
{
    m_environment.setHelpContext(kHelpBox44);
    EhEntryDialogs::Request request;
    request.dialog = Dialog::Box44;
    request.texts << m_store->GetCurrentText();
    const EhEntryDialogs::PaperCheck fits = [this](const QString& text) {
        return m_view.fitsOnPaper(Box44Field, 1, text, {});
    };
    // The dialog gets the document's tick and may return it changed.
    request.flag = m_document->InputTaxDeductible;
    // The editor is hidden while the dialog runs and shown again whether it ended with OK or not.
    m_view.setEditorShown(false);
    const EhEntryDialogs::Reply reply = m_dialogs->run(request, fits);
    // Cancel changes nothing, the document's modified flag included.
    if (reply.ok) {
        m_store->SetCurrentText(reply.texts.value(0));
        // The tick is the document's own, outside the store.
        if (m_document->InputTaxDeductible != reply.flag) {
            m_document->InputTaxDeductible = reply.flag;
            m_document->SetModifiedFlag(true);
        }
        m_view.redraw();
    }
    m_view.setEditorShown(true);
    // Backward travel steps on as usual. Forward travel always ends on box 42, row 1, after
    // selecting it in row 0.
    if (m_onward == EhNavigation::Direction::Backward) {
        goOn();
        return;
    }
    // On to box 42, forwards: stepping back from it would land on box 44 again.
    m_store->SelectField(Box42Field, 0);
    m_view.activateFieldForward(Box42Field, 1);
}

void EhEntryCommands::runBox47(int firstCell, int row, bool summary)
{
    m_environment.setHelpContext(kHelpBox47);
    const int cells = summary ? SummaryDutyCells : Box47DutyCells;
    EhEntryDialogs::Request request;
    request.dialog = summary ? Dialog::Box47Sum : Dialog::Box47;
    // Reads the number of cells the dialog edits, starting at firstCell in the given row.
    for (int i = 0; i < cells; ++i)
        request.texts << m_store->GetFieldText(firstCell + i, row);
    m_view.setEditorShown(false);
    const EhEntryDialogs::Reply reply = m_dialogs->run(request);
    if (reply.ok) {
        // The reply has one text more than the request, the sum. The loop writes it into the cell
        // right after the last input cell: with n input cells from f, it writes f through f + n.
        for (int i = 0; i <= cells; ++i)
            m_store->SetFieldText(firstCell + i, reply.texts.value(i), row);
        m_view.redraw();
    }
    m_view.setEditorShown(true);
    // Steps on in the stored direction whether or not the dialog ended with OK.
    goOn();
}

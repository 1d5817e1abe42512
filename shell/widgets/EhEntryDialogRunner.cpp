/*
 * Runs the concrete modal dialog for each entry request of the form and translates between the
 * request's flat text list and the dialog's members. run(request) dispatches on request.dialog.
 * Each case builds its dialog with the window from parentOf, copies in the texts it needs, runs
 * DoModal and packs the members back through replyOf, which keeps them only when the dialog ended
 * with OK. The overload that takes a paper check stores it in m_fitsOnPaper for one run, so the
 * text dialogs that accept TextFits receive it. Two helpers flatten the Box 47 grids line by line.
 */
#include "shell/widgets/EhEntryDialogRunner.h"

#include "entry/model/BoxPresetTables.h"
#include "entry/widgets/CDlgDefaultTexte_EH.h"
#include "entry/widgets/CDlgEH_Default01.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/CDlgEH_Default19.h"
#include "entry/widgets/CDlgEH_Default20.h"
#include "entry/widgets/CDlgEH_Default24.h"
#include "entry/widgets/CDlgEH_Default25.h"
#include "entry/widgets/CDlgEH_Default29.h"
#include "entry/widgets/CDlgEH_Default36.h"
#include "entry/widgets/CDlgEH_Default54.h"
#include "entry/widgets/CDlgFeld44Einfuhr.h"
#include "entry/widgets/CDlgFeld47.h"
#include "entry/widgets/CDlgFeld47Summe.h"
#include "entry/widgets/CDlgMoveEHWarenpositon.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/CDlgTextInput3L.h"
#include "entry/widgets/Common_DlgBundeslaenderCode.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "entry/widgets/Common_DlgWaehrungsCode.h"
#include "forms/model/EhPresets.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"

namespace {

using Reply = EhEntryDialogs::Reply;

// QStringList::value returns an empty string for an index past the end, so a request with fewer
// texts than a dialog reads leaves those members empty.
QString textAt(const EhEntryDialogs::Request& request, int index)
{
    return request.texts.value(index);
}

// On Cancel or any other result, ok stays false and texts stay as a default Reply has them, so the
// dialog's edits are dropped.
Reply replyOf(int result, QStringList texts)
{
    Reply reply;
    reply.ok = result == KwbDialog::IdOk;
    if (reply.ok)
        reply.texts = std::move(texts);
    return reply;
}

// The cells come line by line: type, tax base, rate, amount, method of payment; the answer
// adds the sum after them.
Reply runBox47Lines(const EhEntryDialogs::Request& request, QWidget* parent)
{
    CDlgFeld47 dialog(parent);
    for (int line = 0; line < CDlgFeld47::LineCount; ++line) {
        const int cell = line * CDlgFeld47::ColumnCount;
        const auto at = std::size_t(line);
        dialog.DutyType[at] = textAt(request, cell + CDlgFeld47::DutyTypeColumn);
        dialog.TaxBase[at] = textAt(request, cell + CDlgFeld47::TaxBaseColumn);
        dialog.Rate[at] = textAt(request, cell + CDlgFeld47::RateColumn);
        dialog.Amount[at] = textAt(request, cell + CDlgFeld47::AmountColumn);
        dialog.PaymentMethod[at] = textAt(request, cell + CDlgFeld47::PaymentColumn);
    }
    const int result = dialog.DoModal();
    // The answer is packed as five texts per line in fixed order plus the sum, LineCount * 5 + 1
    // texts in all, whatever ColumnCount is.
    QStringList texts;
    for (int line = 0; line < CDlgFeld47::LineCount; ++line) {
        const auto at = std::size_t(line);
        texts << dialog.DutyType[at] << dialog.TaxBase[at] << dialog.Rate[at] << dialog.Amount[at]
              << dialog.PaymentMethod[at];
    }
    texts << dialog.Sum;
    return replyOf(result, texts);
}

// The summary cells: type, amount, method of payment per line; the answer adds the total.
Reply runBox47Summary(const EhEntryDialogs::Request& request, QWidget* parent)
{
    CDlgFeld47Summe dialog(parent);
    for (int line = 0; line < CDlgFeld47Summe::LineCount; ++line) {
        // Same layout as the line grid, with three columns read per line; the answer holds three
        // texts per line followed by the total.
        const int cell = line * CDlgFeld47Summe::ColumnCount;
        const auto at = std::size_t(line);
        dialog.DutyType[at] = textAt(request, cell + CDlgFeld47Summe::DutyTypeColumn);
        dialog.Amount[at] = textAt(request, cell + CDlgFeld47Summe::AmountColumn);
        dialog.PaymentMethod[at] = textAt(request, cell + CDlgFeld47Summe::PaymentColumn);
    }
    const int result = dialog.DoModal();
    QStringList texts;
    for (int line = 0; line < CDlgFeld47Summe::LineCount; ++line) {
        const auto at = std::size_t(line);
        texts << dialog.DutyType[at] << dialog.Amount[at] << dialog.PaymentMethod[at];
    }
    texts << dialog.Total;
    return replyOf(result, texts);
}

}  // namespace

EhEntryDialogRunner::EhEntryDialogRunner(HelpOpener helpOpener, std::function<QWidget*()> parentOf)
    : m_helpOpener(std::move(helpOpener)), m_parentOf(std::move(parentOf))
{}

// Every dialog kind is reported as available.
bool EhEntryDialogRunner::has(Dialog) const
{
    return true;
}

bool EhEntryDialogRunner::runMoveGoodsItem(CKqEditWindow& store)
{
    CDlgMoveEHWarenpositon dialog(m_parentOf ? m_parentOf() : nullptr);
    dialog.FieldStore = &store;
    // True only when the dialog ended with OK and also reports that an item was moved.
    return dialog.DoModal() == KwbDialog::IdOk && dialog.Moved;
}

void EhEntryDialogRunner::runFormPresets()
{
    TarvolaEntryEnvironment environment(theApp());
    CDlgDefaultTexte_EH dialog(environment, m_parentOf ? m_parentOf() : nullptr);
    // The dialog's result is ignored; the call hands nothing back.
    dialog.DoModal();
}

void EhEntryDialogRunner::showHelpTopic(int contextId)
{
    if (m_helpOpener)
        m_helpOpener(contextId);
}

EhEntryDialogs::Reply EhEntryDialogRunner::run(const Request& request, const PaperCheck& fitsOnPaper)
{
    // The check is kept only for this call and cleared afterwards, so a later run(request) without
    // a check passes a null TextFits to the dialogs.
    m_fitsOnPaper = fitsOnPaper;
    Reply reply = run(request);
    m_fitsOnPaper = nullptr;
    return reply;
}

EhEntryDialogs::Reply EhEntryDialogRunner::run(const Request& request)
{
    // Each case builds its dialog on the stack, so the dialog is destroyed when the case returns;
    // its members are copied into the reply before that.
    QWidget* parent = m_parentOf ? m_parentOf() : nullptr;
    const QString first = textAt(request, 0);
    // Numeric presets arrive as text and are parsed with EhPresets::ReadInteger; their answers go
    // back as decimal text through QString::number.
    const auto number = [](const QString& text) { return EhPresets::ReadInteger(text); };
    switch (request.dialog) {
    case Dialog::Box1Presets: {
        CDlgEH_Default01 dialog(parent);
        dialog.Text1 = first;
        dialog.Text2 = textAt(request, 1);
        dialog.Text3 = textAt(request, 2);
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Text1, dialog.Text2, dialog.Text3});
    }
    case Dialog::Address: {
        TarvolaEntryEnvironment environment(theApp());
        CDlgEH_Default08 dialog(environment, parent);
        dialog.AddressText = first;
        // Gets the current paper check, which is empty unless the two-argument run was used.
        dialog.TextFits = m_fitsOnPaper;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.AddressText, dialog.CustomsNumber});
    }
    case Dialog::Country: {
        Common_DlgLaenderCode dialog(parent);
        dialog.Kind = request.kind;
        dialog.Code = first;
        dialog.Name = textAt(request, 1);
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code, dialog.Name});
    }
    case Dialog::FederalState: {
        Common_DlgBundeslaenderCode dialog(parent);
        dialog.Code = first;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code});
    }
    case Dialog::Currency: {
        Common_DlgWaehrungsCode dialog(parent);
        dialog.Code = first;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code});
    }
    case Dialog::Box19Presets: {
        CDlgEH_Default19 dialog(parent);
        dialog.Choice = number(first);
        const int result = dialog.DoModal();
        return replyOf(result, {QString::number(dialog.Choice)});
    }
    case Dialog::Box20Presets: {
        CDlgEH_Default20 dialog(parent);
        dialog.Code = first;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code});
    }
    case Dialog::Box24Presets: {
        CDlgEH_Default24 dialog(parent);
        // The meanings of the first digits and of the rows, shown beside the chosen row.
        dialog.FirstDigitDescriptions = BoxPresetTables::transactionFirstDigitDescriptions();
        dialog.RowDescriptions = BoxPresetTables::transactionRowDescriptions();
        // The request carries the two digits as texts 0 and 1, and the answer returns them in the
        // same order.
        dialog.FirstDigit = number(first);
        dialog.SecondDigit = number(textAt(request, 1));
        const int result = dialog.DoModal();
        return replyOf(result, {QString::number(dialog.FirstDigit), QString::number(dialog.SecondDigit)});
    }
    case Dialog::Box25Presets: {
        CDlgEH_Default25 dialog(parent);
        dialog.Code = number(first);
        const int result = dialog.DoModal();
        return replyOf(result, {QString::number(dialog.Code)});
    }
    case Dialog::Box29Presets: {
        CDlgEH_Default29 dialog(parent);
        dialog.Code = first;
        // The list opens with a fixed sort column and direction of 1 that the request cannot
        // change.
        dialog.SortColumn = 1;
        dialog.SortDirection = 1;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code});
    }
    case Dialog::Goods: {
        TarvolaEntryEnvironment environment(theApp());
        CDlgStammDatenEingabe dialog(environment, parent);
        // The goods dialog reads no request text. It opens in selection mode and answers with the
        // description, the five code parts and the origin country and region, eight texts in that
        // order.
        dialog.SelectionMode = true;
        dialog.TextFits = m_fitsOnPaper;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Description, dialog.CodePart1, dialog.CodePart2, dialog.CodePart3,
                                dialog.CodePart4, dialog.CodePart5, dialog.OriginCountry, dialog.OriginRegion});
    }
    case Dialog::Box36Presets: {
        CDlgEH_Default36 dialog(parent);
        dialog.Code = first;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Code});
    }
    case Dialog::Box54Presets: {
        TarvolaEntryEnvironment environment(theApp());
        CDlgEH_Default54 dialog(environment, parent);
        // No request text is passed in; only the dialog's Result comes back.
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Result});
    }
    case Dialog::Box47: return runBox47Lines(request, parent);
    case Dialog::Box47Sum: return runBox47Summary(request, parent);
    case Dialog::StampText: {
        CDlgTextInput3L dialog;
        dialog.Text = first;
        dialog.TextFits = m_fitsOnPaper;
        const int result = dialog.DoModal();
        return replyOf(result, {dialog.Text});
    }
    case Dialog::Box44: {
        CDlgFeld44Einfuhr dialog(parent);
        dialog.Text = first;
        // request.flag goes in as the input-tax flag and is copied back only after OK; on cancel
        // the reply keeps its default flag.
        dialog.InputTaxDeductible = request.flag;
        dialog.ReservedFirstLine = 1;
        dialog.TextFits = m_fitsOnPaper;
        const int result = dialog.DoModal();
        Reply reply = replyOf(result, {dialog.Text});
        if (reply.ok)
            reply.flag = dialog.InputTaxDeductible;
        return reply;
    }
    }
    // A dialog value outside the cases gives a default Reply.
    return {};
}

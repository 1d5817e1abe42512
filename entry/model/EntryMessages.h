/*
 * Declares one function per text of the entry dialogs, each returning a new German or English
 * string. The definitions hold the wording, so callers only fill in placeholders. A function
 * ending in En is the English twin of the German text without the suffix, where one exists. The
 * last four return UTF-16 pointers rather than QString.
 */
#pragma once

#include <QString>

// The texts of the input dialogs and the master data: messages, captions, button texts and tooltips,
// German and English.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace EntryMessages {

// Goods master-data texts. Those with placeholders are filled with QString::arg in %1, %2 order.
QString noGoodsDataFields();
QString goodsTextTooLong();
QString amountNotUnderstood();
QString goodsRecordNotWritten();
QString goodsDescriptionTooManyLines();
QString goodsDataWriteProtected();
QString goodsRecordChangedElsewhere();
QString goodsRecordProblem();
QString oneReportedRecordStillUnsaved();
QString reportedRecordsStillUnsaved();
QString goodsDataNotAllSaved();
// Texts for the address table and for a master-data table that is missing, replaced or unreadable;
// most take the file as %1.
QString noAddressDataFields();
QString firstAddressEntry();
QString tableVanished();
QString tableReplaced();
QString tableNotFound();
QString tableAccessDenied();
QString unexpectedFileFormat();
QString errorOpeningDocument();
QString tableCannotBeCreated();
QString goodsSelectionTitle();
QString takeOverButton();
QString contentGroup();
QString saveButton();
QString editButton();
// Country picker captions and tips, each German text followed directly by its En twin.
QString countryOfDestination();
QString countryOfDestinationEn();
QString countryOfOrigin();
QString countryOfOriginEn();
QString countryOfDispatch();
QString countryOfDispatchEn();
QString countryOfProduction();
QString countryOfProductionEn();
QString countryCodes();
QString countryCodesEn();
QString countryCodeLabel();
QString countryCodeLabelEn();
QString countryLabel();
QString countryLabelEn();
QString countryCodeListTip();
QString countryCodeListTipEn();
QString countryNameListTip();
QString countryNameListTipEn();
QString cancelButtonEn();
QString helpButtonEn();
QString onlineHelpTipEn();
QString cancelWithoutSavingTipEn();
QString closeAndSaveTipEn();
QString fieldDefinitionsNotSaved();
QString recreateDatabaseQuestion();
QString addressChangedElsewhere();
QString addressLineTooLong();
QString customsNumberTooLong();
QString addressNotSaved();
QString addressFileWriteProtected();
QString addressTooManyLines();
QString federalStateTitle();
QString federalStateTitleEn();
QString abortButton();
QString federalStateListTip();
QString federalStateListTipEn();
QString noRole();
QString presetsNotSaved();
QString currencyCodes();
QString currencyCodesEn();
QString currencyLabel();
QString currencyLabelEn();
QString currencyCodeListTip();
QString currencyCodeListTipEn();
QString currencyNameListTip();
QString currencyNameListTipEn();
QString box44TooManyLines();
QString textTooLargeForPrintedBox();
// Headings of the customs-office list's columns, as pointers to string literals.
const char16_t* officePlaceColumn();
const char16_t* officeKindColumn();
const char16_t* officeNameColumn();
const char16_t* officeCodeColumn();

}  // namespace EntryMessages

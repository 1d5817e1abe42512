/*
 * Declares one function per text, grouped by use: load errors of the two kinds of file and of the
 * field store, box labels for lists, status and menu texts, dialog titles, tooltips and print
 * captions. Only the two D.V.1 box-name functions take an argument; every other getter takes none
 * and returns the same text on each call.
 */
#pragma once

#include <QString>

// The texts the forms show: load errors, messages, window titles, menu and status texts, tooltips.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace FormsMessages {

// File errors of an Einheitspapier.
const char* sheetCountInvalid();
const char* tooManyTexts();
const char* currencyCountInvalid();
const char* tooManyFirstSheetTexts();
const char* tooManySheetTexts();
const char* sheetTextsIncomplete();
QString firstSheetListPrefix();
QString sheetListPrefix();
QString boxPrefix();
QString boxB();
QString box44();
QString box44Deadline();
QString box47();
QString box47Sum();
QString fieldNumber();
QString box47ItemSum();
QString box47Item();
QString box47Total();
// File errors of a D.V.1.
const char* tooManyAuthorNames();
const char* fieldsDoNotFitDv1();
const char* checkBoxAnswersDamaged();
const char* tooManyFrontPageFields();
const char* tooManyFollowingPageFields();
const char* pageCountInvalid();
const char* frontPageFieldsMissing();
// printf format with two %d: goods item, then page.
const char* goodsItemOnPage();
// Errors found in the field store's own data, each beginning "Feldspeicher".
const char* storeColumnsWithoutPages();
const char* storePageCountZero();
const char* storeUnknownMode();
const char* storeIncomplete();
const char* storeUnknownSignature();
const char* storeNewerVersion();
const char* storeTooManyFields();
const char* storeFormatsDoNotFitTexts();
const char* storeCellCountWrong();
const char* storeTooManyCells();
const char* storeCellFormatsDoNotFitTexts();
const char* storeTextTooLong();
const char* textTooLong();
const char* authorNameTooLong();
const char* setFieldFontNeedsRow();
QString functionNotImplemented();
QString oldSetFontFunction();
const char* fieldTextsTooMany();
const char* fieldTextsIncomplete();
const char* fieldFormatsTooMany();
QString boxFull();
QString marginsCaption();
QString insertModeOffMenuText();
QString insertModeOnMenuText();
QString exportFileRead();
// printf formats with two %d: current page, then page count.
const char* ehStatusPage();
QString sheetLimit();
const char* dv1StatusPage();
QString dv1AmountNotUnderstood();
QString dv1PageLimit();
// The functions ending in En are English texts, here of the print-area correction dialog and
// further down of tooltips and undo items.
QString printAreaCorrectionTitleEn();
QString verticalCorrectionEn();
QString horizontalCorrectionEn();
QString correctionChangesPrintoutEn();
QString decimalPointInputEn();
QString abortEn();
QString ehMarginsTitle();
QString ehMarginsFirstSheetTab();
QString ehMarginsSheetTab();
QString dv1MarginsTitle();
QString dv1MarginsFrontTab();
QString dv1MarginsBackTab();
QString dv1MarginsBisFrontTab();
QString dv1MarginsBisBackTab();
QString printerNotFoundUsingDefault();
// %1 is the printer and %2 the box list; textsTooLargeForBoxes takes the font factor as %1 and the
// list as %2, textsTooLargeAtFactor only the list, as %1.
QString textsOutsidePrintableArea();
QString textsTooLargeForBoxes();
QString textsTooLargeAtFactor();
QString boxOnPage();
QString oneMoreBox();
QString moreBoxes();
// The box of a D.V.1 field as the clerk finds it on the form: the front page's fields 0-11,
// a continuation page's 0-60 (numbered boxes, their goods-item column, the bottom block).
QString dv1FrontBoxName(int field);
// A field outside 0-60 comes back as fieldNumber() filled with its index.
QString dv1PageBoxName(int field);
QString printToPdfTitle();
QString pdfFilesFilter();
const char* moveLeftName();
const char* moveRightName();
const char* moveUpName();
const char* moveDownName();
// printf formats that take one double: the shift in mm, with one decimal.
const char* offsetRight();
const char* offsetLeft();
QString offsetUnchanged();
const char* offsetDown();
const char* offsetUp();
QString markLeftTip();
QString markLeftTipEn();
QString markRightTip();
QString markRightTipEn();
QString markUpTip();
QString markUpTipEn();
QString markDownTip();
QString markDownTipEn();
QString noShowTip();
QString noShowTipEn();
QString leftMarginTip();
QString leftMarginTipEn();
QString topMarginTip();
QString topMarginTipEn();
QString marginPageTitle();
QString marginsTooManyPages();
QString applyButton();
QString undoEn();
QString undoNotPossibleEn();
QString undo();
QString undoNotPossible();
QString cutMenuText();
QString copyMenuText();
QString pasteMenuText();
QString printDv1Page1();
QString printDv1Page2();
// Both take the page number as %1.
QString printDv1BisPage();
QString printEhPage();
QString printDv1Caption();
QString printEhCaption();
// %1 is a field number; fieldMissingInRow also takes the row as %2.
QString fieldMissingInRow();
QString rowMissing();
QString fieldCannotBeInserted();
QString fieldMissing();
// Starts with a space, ready to follow a goods item's text.
QString emptyGoodsItemMark();

}  // namespace FormsMessages

/*
 * Declares the platform texts as free functions in one namespace, each returning either a QString
 * or a const char*. Every call returns the same text, and nothing is stored between calls. The
 * return type follows where a text is used, so switching one between const char* and QString
 * changes what every caller receives.
 */
#pragma once

#include <QString>

// The texts the platform layer shows: messages, window titles, button texts and tooltips.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace PlatformMessages {

// The first two are lowercase reasons; the registryFile* texts after them take the file's path as
// %1.
QString noReadPermission();
QString inputOutputError();
QString registryFileUnreadable();
QString registryFileNotRegular();
QString registryFileTooLarge();
QString registryFileDamaged();
// A run of const char* texts; a caller that needs a QString has to convert it, for instance with
// QString::fromUtf8, since the bytes are UTF-8.
const char* dataNotRereadable();
const char* unexpectedEndOfData();
const char* negativeDataLength();
const char* writeFailed();
const char* textTooLongToStore();
QString settingsFileWriteProtected();
QString settingsFileWriteError();
QString settingsFileLockKept();
QString settingsNotSaved();
QString fileCannotBeOpened();
QString fileDamaged();
QString fileHasNoValidFormat();
QString fileSaveLeftIncomplete();
QString fileBeingSavedElsewhere();
QString saveInterruptedOldKept();
QString saveInterruptedNewKept();
QString saveInterruptedIncomplete();
QString fileCannotBeOpenedForWriting();
QString fileNotSavedOldKept();
// The registry parser's reasons: only the first is a QString, because it carries %1; the rest are
// fixed const char* phrases.
QString registryFirstLineWrong();
const char* registryValueWithoutKey();
const char* registryUnknownInput();
const char* registryTooManyEntries();
const char* registryBadKeyName();
const char* registryBadKeyLine();
const char* registryKeyTooDeep();
const char* registryUnknownArchitecture();
const char* registryConflictingArchitecture();
const char* registryBadClass();
const char* registryBadValueName();
const char* registryUnknownValueType();
const char* registryUnterminatedString();
const char* registryCharactersAfterValue();
const char* registryBadDword();
const char* registryBadHexData();
const char* registryIncompleteHexData();
const char* registryContinuationMissing();
const char* registryLastLineCut();
// Dialog, help and input prompts follow; the enter* texts with two placeholders take the bounds in
// the order low, then high.
QString saveChangesQuestion();
QString fileChangedElsewhere();
QString fileNotSaved();
QString allFilesFilter();
QString printerPropertiesTitle();
QString printerHasNoProperties();
QString fileNotFoundCheckName();
QString folderMissingCheckPath();
QString fileExistsReplace();
QString newDocumentFailed();
QString untitledDocument();
QString helpNotInstalled();
QString helpPageMissing();
QString helpPageUnreadable();
QString helpBack();
QString helpBackTip();
QString helpForward();
QString helpForwardTip();
QString helpContents();
QString helpContentsTip();
QString closeButton();
QString help();
QString enterWholeNumber();
QString enterNumber();
QString enterWholeNumberBetween();
QString enterNumberBetween();
QString enterAtMostChars();
QString pdfFileNameMissing();
QString printerMissing();
QString printJobRefused();
QString printerUnusable();
QString pdfFileCannotBeOpened();
QString printerNotPrepared();
QString pdfFileNotWritten();
QString outOfMemory();
QString internalErrorAborted();
QString causeUnknown();
QString documentsKeptSaveThem();
// Accessible names combine a name with a row or a part number.
QString accessibleRowName();
QString accessiblePartName();
QString pdfPrinterName();
QString okButton();
QString cancelButton();
QString yesButton();
QString noButton();
// quotedName and the recovery texts close the list; recoveryOffer takes three placeholders.
QString quotedName();
QString recoveryOffer();
QString recoveryNeverSaved();
QString recoveryNotWritten();

}  // namespace PlatformMessages

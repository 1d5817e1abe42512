#pragma once

#include <QString>

// The texts the application shell shows: messages, window titles, button texts, tooltips, German
// and English.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace ShellMessages {

QString noWriteRightsNoDataFolder();
QString noWriteRightsNotRegular();
QString writeRightsNotGranted();
QString noDataFolder();
QString aboutNotice();
QString splashNotice();
QString splashSubtitle();
QString activateButton();
QString saveButton();
QString closeWindowsButton();
QString windowListTitle();
QString toolbarButtonsLabel();
QString resetButton();
QString notAnHttpsAddress();
QString httpsModuleNotLoaded();
QString requestAlreadyRunning();
QString chooseDataFileTitle();
QString databaseFilesFilter();
QString noBrowserFound();
QString transferError();
QString versionUpToDate();
QString currentVersionIs();
QString updatePageNotWritten();
QString restartFailed();
QString damagedRegistryIgnored();
QString allTarvolaFilesFilter();
QString ehFilesFilter();
QString dv1FilesFilter();
const char* screenResolutionEn();
const char* screenResolution();
QString programDirectoryEn();
QString programDirectory();
QString notDefinedEn();
QString notDefined();
QString internalInfoTitleEn();
QString internalInfoTitle();
QString saveDataButtonEn();
QString saveDataButton();
QString systemTextTip();
QString systemTextTipEn();
QString versionLineTip();
QString versionLineTipEn();
QString closeDialogTipEn();
QString saveDataTip();
QString saveDataTipEn();
QString supportDataSavedEn();
QString supportDataSaved();
QString supportDataNotWrittenEn();
QString supportDataNotWritten();
QString splashVersion();
QString filesNotOpenedAtStart();
QString moreFiles();
// A box named with the document it is in: the title, then the box.
QString boxOfDocument();

}  // namespace ShellMessages

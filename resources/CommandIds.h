#pragma once

// The program's command ids: the one currency of menus, toolbars, accelerators and
// context menus. The numbers are the program's own; files, profiles and resources
// refer to them, so they never change.
namespace Cmd {

// Frame and window commands of the framework layer.
inline constexpr int ToolbarCustomize = 126;  // "Anpassen..."
inline constexpr int WindowList = 131;  // "&Fenster..."

// File commands.
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePageSetup = 57605;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintDirect = 57608;
inline constexpr int FilePrintPreview = 57609;

// The recent-file list: FileMruFirst + i opens entry i (0-based).
inline constexpr int RecentFileCount = 8;
inline constexpr int FileMruFirst = 57616;
inline constexpr int FileMruLast = FileMruFirst + RecentFileCount - 1;

// Edit commands.
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditSelectAll = 57642;
inline constexpr int EditUndo = 57643;

// Application commands.
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int HelpContents = 57666;
inline constexpr int HelpGeneral = 57670;

// Panes of a frame (F6, Shift+F6).
inline constexpr int NextPane = 57680;
inline constexpr int PreviousPane = 57681;

// View menu: the toolbar list placeholder and the status bar.
inline constexpr int ViewToolbarList = 59392;
inline constexpr int ViewStatusBar = 59393;

// The program's own commands.
inline constexpr int EditInsertMode = 32773;
inline constexpr int NextField = 32775;
inline constexpr int PreviousField = 32777;
inline constexpr int FontBigger = 32779;
inline constexpr int FontSmaller = 32781;
inline constexpr int FontBold = 32783;
inline constexpr int AlignLeft = 32785;
inline constexpr int AlignCenter = 32787;
inline constexpr int AlignRight = 32789;
inline constexpr int PrintMargins = 32791;
inline constexpr int PrinterFontSize = 32793;
inline constexpr int CallWebPage = 32801;
inline constexpr int WebUpdate = 32803;
inline constexpr int EhPresets = 32807;
inline constexpr int InsertPreset = 32809;
inline constexpr int NextPage = 32815;
inline constexpr int PreviousPage = 32816;
inline constexpr int FirstPage = 32817;
inline constexpr int LastPage = 32818;
inline constexpr int AddPage = 32819;
inline constexpr int InternalInfo = 32821;
inline constexpr int ResetFontSettings = 32823;
inline constexpr int ResetWorkspaceSettings = 32825;
inline constexpr int ResetAllSettings = 32827;
inline constexpr int PrintSizeCorrection = 32829;
inline constexpr int Dv1PageCalculation = 32831;
inline constexpr int Dv1Box11aToggle = 32834;
inline constexpr int MasterData = 32840;
inline constexpr int ProgramOptions = 32842;
inline constexpr int UpdateFields3And5And32 = 32844;
inline constexpr int Variant0737 = 32846;
inline constexpr int Variant0747 = 32848;
inline constexpr int Variant0777 = 32850;
inline constexpr int Variant0779 = 32852;
inline constexpr int EditFieldDefinitions = 32863;
inline constexpr int ZoomIn = 32866;
inline constexpr int ZoomOut = 32867;
inline constexpr int MoveGoodsItem = 32874;
inline constexpr int RemoveLastPage = 32878;

}  // namespace Cmd

/*
 * Holds the main window's accelerator table as a constant vector of modifiers, key and command id.
 * `table` hands it out by reference for `MainTable`, and a function-local empty vector for any
 * other id; both live for the whole program.
 */
#include "resources/Accelerators.h"

#include "resources/CommandIds.h"

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// The keypad flag limits Ctrl+Minus and Ctrl+Plus to the numeric keypad's keys.
constexpr Qt::KeyboardModifiers kCtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kCtrlAltShift = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// Order matters: the first of two entries with the same key wins, so the Ctrl+Z entry for
// AlignCenter beats the later one for EditUndo, and moving the EditUndo entry up would make Ctrl+Z
// undo instead. Some commands have two keys, such as Ctrl+C and Ctrl+Insert for copying, each as a
// separate entry. Tab and Shift+Tab are taken as field commands, and the reset and internal-info
// commands need Ctrl, Alt and Shift together.
const std::vector<Accelerator> kMainTable = {
    {kCtrlKeypad, Qt::Key_Minus, Cmd::ZoomOut},
    {kCtrlKeypad, Qt::Key_Plus, Cmd::ZoomIn},
    {kAlt, Qt::Key_F4, Cmd::AppExit},
    {kNone, Qt::Key_F10, Cmd::AddPage},
    {kNone, Qt::Key_F3, Cmd::Dv1PageCalculation},
    {kCtrl, Qt::Key_C, Cmd::EditCopy},
    {kCtrl, Qt::Key_Insert, Cmd::EditCopy},
    {kShift, Qt::Key_Delete, Cmd::EditCut},
    {kCtrl, Qt::Key_X, Cmd::EditCut},
    {kNone, Qt::Key_F2, Cmd::InsertPreset},
    {kNone, Qt::Key_Tab, Cmd::NextField},
    {kShift, Qt::Key_Tab, Cmd::PreviousField},
    {kCtrl, Qt::Key_V, Cmd::EditPaste},
    {kShift, Qt::Key_Insert, Cmd::EditPaste},
    {kCtrl, Qt::Key_A, Cmd::EditSelectAll},
    {kCtrl, Qt::Key_Z, Cmd::AlignCenter},
    {kCtrl, Qt::Key_L, Cmd::AlignLeft},
    {kCtrl, Qt::Key_R, Cmd::AlignRight},
    {kAlt, Qt::Key_Backspace, Cmd::EditUndo},
    {kCtrl, Qt::Key_F4, Cmd::FileClose},
    {kCtrl, Qt::Key_N, Cmd::FileNew},
    {kCtrl, Qt::Key_O, Cmd::FileOpen},
    {kCtrl, Qt::Key_P, Cmd::FilePrint},
    {kCtrl, Qt::Key_S, Cmd::FileSave},
    {kCtrl, Qt::Key_Home, Cmd::FirstPage},
    {kCtrl, Qt::Key_End, Cmd::LastPage},
    {kCtrl, Qt::Key_Right, Cmd::NextPage},
    {kCtrl, Qt::Key_Left, Cmd::PreviousPage},
    {kNone, Qt::Key_F6, Cmd::NextPane},
    {kShift, Qt::Key_F6, Cmd::PreviousPane},
    // The document windows' own keys on the desktops the clerks came from.
    {kCtrl, Qt::Key_F6, Cmd::NextPane},
    {kCtrlShift, Qt::Key_F6, Cmd::PreviousPane},
    {kCtrlAltShift, Qt::Key_F11, Cmd::Dv1Box11aToggle},
    {kNone, Qt::Key_F8, Cmd::EhPresets},
    {kNone, Qt::Key_F9, Cmd::PrintMargins},
    {kNone, Qt::Key_F7, Cmd::MasterData},
    {kCtrlAltShift, Qt::Key_P, Cmd::PrintSizeCorrection},
    {kCtrlAltShift, Qt::Key_R, Cmd::ResetAllSettings},
    {kCtrlAltShift, Qt::Key_M, Cmd::ResetWorkspaceSettings},
    {kCtrlAltShift, Qt::Key_F, Cmd::ResetFontSettings},
    {kCtrlAltShift, Qt::Key_I, Cmd::InternalInfo},
    // The help at the current context, as the "Hilfe allgemein" entry of the menus says.
    {kNone, Qt::Key_F1, Cmd::HelpGeneral},
    // Shadowed by Ctrl+Z above: undo is reached by Alt+Backspace and the menus.
    {kCtrl, Qt::Key_Z, Cmd::EditUndo},
};

}  // namespace

const std::vector<Accelerator>& Accelerators::table(int id)
{
    // Static because a reference is returned; a local vector would be destroyed when the function
    // returns.
    static const std::vector<Accelerator> empty;
    return id == MainTable ? kMainTable : empty;
}

#include "resources/Toolbars.h"

#include "resources/CommandIds.h"

// clang-format off

namespace {

constexpr int kSep = Toolbars::Separator;

// The two bars differ in one button: the D.V.1 page calculation on the high-colour bar,
// the update of boxes 3, 5 and 32 on the low-colour one.
std::vector<int> bar(int formButton)
{
    return {
        Cmd::AppExit, kSep,
        Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, kSep,
        Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::InsertPreset, kSep,
        Cmd::ZoomIn, Cmd::ZoomOut, kSep,
        Cmd::FontBigger, Cmd::FontSmaller, Cmd::FontBold, kSep,
        Cmd::AlignLeft, Cmd::AlignCenter, Cmd::AlignRight, kSep,
        formButton, kSep,
        Cmd::PrintMargins, Cmd::FilePrint, kSep,
        Cmd::FirstPage, Cmd::PreviousPage, Cmd::NextPage, Cmd::LastPage, Cmd::AddPage, kSep,
        Cmd::AppAbout, Cmd::HelpGeneral,
    };
}

}  // namespace

const std::vector<int>& Toolbars::buttons(int toolbarId)
{
    static const std::vector<int> highColor = bar(Cmd::Dv1PageCalculation);
    static const std::vector<int> lowColor = bar(Cmd::UpdateFields3And5And32);
    static const std::vector<int> empty;
    if (toolbarId == HighColor)
        return highColor;
    if (toolbarId == LowColor)
        return lowColor;
    return empty;
}
// clang-format on

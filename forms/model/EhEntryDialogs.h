#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CKqEditWindow;

// The input dialogs that boxes of the Einheitspapier open, as the form sees them: which
// dialog, the texts it starts with, the texts it gives back. The program installs the real
// dialogs through the FormsEnvironment; the forms never know their classes.
class EhEntryDialogs {
public:
    enum class Dialog {
        Box1Presets,  // box 1: texts A, B, C -> A, B, C
        Address,  // box 2 or 8: address -> address, customs number
        Country,  // texts code, name -> code, name; kind: caption
        FederalState,  // code -> code
        Currency,  // code -> code
        Box19Presets,  // number -> number
        Box20Presets,  // code -> code
        Box24Presets,  // first digit, second digit -> first, second
        Box25Presets,  // number -> number
        Box29Presets,  // code -> code
        Goods,  // -> description, five commodity-code parts, origin country, region
        Box36Presets,  // text -> text
        Box54Presets,  // -> place and date
        StampText,  // three-line stamp text -> text
        Box44,  // text; flag in and out: input tax deductible -> text
        Box47,  // 35 duty-line cells -> 35 cells and their sum
        Box47Sum,  // 21 summary cells -> 21 cells and the total
    };

    struct Request {
        Dialog dialog = Dialog::Box1Presets;
        int kind = 0;  // the country picker's caption
        QStringList texts;
        int flag = 0;
    };
    struct Reply {
        bool ok = false;  // ended with OK; nothing else is written
        QStringList texts;
        int flag = 0;
    };

    virtual ~EhEntryDialogs() = default;

    // Whether the program has this dialog; a box whose dialog is missing has no entry action
    // and no preset.
    virtual bool has(Dialog dialog) const = 0;
    // Runs the dialog modally.
    virtual Reply run(const Request& request) = 0;
    // Whether a text a dialog would give back fits its box on the paper.
    using PaperCheck = std::function<bool(const QString&)>;
    // The same for the box 44 and stamp dialogs, which keep the clerk there while their text
    // does not fit; a program whose dialogs do not measure runs them as they are.
    virtual Reply run(const Request& request, const PaperCheck& fitsOnPaper)
    {
        (void)fitsOnPaper;
        return run(request);
    }
    // Opens a page of the help.
    virtual void showHelpTopic(int contextId) = 0;

    // The dialogs of two commands of the Einheitspapier view. The goods-item move works on
    // the view's field store itself; true when it moved an item. The presets dialog stores
    // everything itself; nothing comes back. Without them both commands are disabled.
    virtual bool hasViewDialogs() const { return false; }
    virtual bool runMoveGoodsItem(CKqEditWindow& store)
    {
        (void)store;
        return false;
    }
    virtual void runFormPresets() {}
};

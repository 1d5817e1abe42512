#pragma once

#include "forms/model/EhEntryDialogs.h"

#include <functional>

class QWidget;

// The real input dialogs of the Einheitspapier's boxes: each request builds its dialog on
// the stack, fills its members from the texts, runs it modally and hands back its members.
class EhEntryDialogRunner : public EhEntryDialogs {
public:
    using HelpOpener = std::function<void(int contextId)>;

    // parentOf gives the window the dialogs are centred on; the help opener shows a page.
    EhEntryDialogRunner(HelpOpener helpOpener, std::function<QWidget*()> parentOf);

    bool has(Dialog dialog) const override;
    Reply run(const Request& request) override;
    Reply run(const Request& request, const PaperCheck& fitsOnPaper) override;
    void showHelpTopic(int contextId) override;
    bool hasViewDialogs() const override { return true; }
    bool runMoveGoodsItem(CKqEditWindow& store) override;
    void runFormPresets() override;

private:
    HelpOpener m_helpOpener;
    std::function<QWidget*()> m_parentOf;
    // The check of the request being run, if it came with one.
    PaperCheck m_fitsOnPaper;
};

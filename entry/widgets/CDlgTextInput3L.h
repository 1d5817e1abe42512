#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

#include <functional>

// "Texteingabe" (dialog 351): the text of a stamp box in up to three lines. The caller
// trims it and chooses the stamp font from its line count.
class CDlgTextInput3L : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 351;
    static constexpr int TextId = 1000;

    // Without a parent window, as the stamp input has always been opened.
    CDlgTextInput3L();

    // In: the stamp text; out after OK: the edit's whole text, lines joined with CR LF.
    QString Text;
    // Whether a text fits the stamp box on the paper at the print font size, in the font its
    // lines choose; OK keeps the dialog open while it does not. None: not measured.
    std::function<bool(const QString&)> TextFits;

protected:
    void DoDataExchange(DataExchange& dx) override;
    // Blank lines and blanks before the text are left out, so it shows from its first
    // character.
    bool OnInitDialog() override;
    void OnOK() override;
};

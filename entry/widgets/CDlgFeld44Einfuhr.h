#pragma once

#include "entry/model/Box44Rules.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// "Feld 44" (dialog 368): box 44 of the first sheet with the input-tax check box that sits
// on its first line. The clerk writes the lines below that check box; OK stores the text
// with its first line empty and the clerk's lines as the edit shows them.
class CDlgFeld44Einfuhr : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 368;
    static constexpr int TextId = 1000;
    static constexpr int InputTaxId = 1036;

    explicit CDlgFeld44Einfuhr(QWidget* parent = nullptr);

    // 1: "Hinsichtlich aller angemeldeten Waren zum vollen Vorsteuerabzug berechtigt."
    int InputTaxDeductible = 0;
    // In: the stored text of box 44. Out after OK: five lines joined with CR LF.
    QString Text;
    // The lines of the text while it is rebuilt.
    std::array<QString, Box44Rules::LineCount> Lines;
    // 1: the first line of the stored text belongs to the check box (the view always
    // sets it); 0 hides the check box.
    quint16 ReservedFirstLine = 1;
    // Whether the text OK would store fits box 44 on the paper at the print font size; OK
    // keeps the dialog open while it does not. None: the paper is not measured.
    std::function<bool(const QString&)> TextFits;

    // The lines of edit 1000 as it shows them: each line break ends one, and a long line
    // gives one line per part the edit wraps it into.
    QStringList VisualLines() const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    // Keeps the dialog open when the text holds more than box 44 can take, so that no line
    // is lost unseen.
    void OnOK() override;
    // The text as it came, not as it was shown.
    void OnCancel() override;

private:
    void keepLines(const QString& text);

    QString m_incoming;
};

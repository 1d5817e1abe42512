#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QByteArray>
#include <QString>

class QListWidget;

// "Ländernummer (Inland)" (dialog 21134): the two-digit number of a German federal state,
// or 99 for abroad. The texts of the dialog follow the language index.
class Common_DlgBundeslaenderCode : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 21134;
    static constexpr int ListId = 21135;

    explicit Common_DlgBundeslaenderCode(QWidget* parent = nullptr);

    void SetCode(const QString& code) { Code = code; }
    // A narrow text in the Windows code page.
    void SetCodeA(const QByteArray& code);
    QString GetCode() const { return Code; }

    // The text of row 1 to 16; empty for any other row, 17 ("99 - Ausland") included.
    static QString GetStateText(int index);

    // Replaces the caption when not empty.
    QString Title;
    // In: the box's state number; out: the chosen two-digit number.
    QString Code;

    QListWidget* list() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

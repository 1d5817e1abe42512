#pragma once

#include "platform/widgets/KwbDialog.h"

class QListWidget;

// "Vorgaben für Verkehrszweig" (dialog 360): the transport mode of boxes 25 and 26.
class CDlgEH_Default25 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 360;
    static constexpr int ListId = 1018;

    explicit CDlgEH_Default25(QWidget* parent = nullptr);

    // In and out: the transport mode code (1 to 5, 7 to 9). With no row chosen it comes
    // back as it went in.
    int Code = 0;

    QListWidget* list() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

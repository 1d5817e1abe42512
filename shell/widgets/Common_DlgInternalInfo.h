#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QSize>
#include <QString>

// The system information (dialog 21101): screen, scaling, program folder and version, and
// the button that writes the support-data file. German or English by the language index.
class Common_DlgInternalInfo : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 21101;
    static constexpr int SystemTextId = 21104;
    static constexpr int VersionLineId = 21106;
    static constexpr int SaveSupportDataId = 21103;

    explicit Common_DlgInternalInfo(QWidget* parent = nullptr);

    // The system text: screen size in pixels, the scaling in percent when it is not 100,
    // and the program folder.
    static QString SystemTextFor(int language, const QSize& screen, int dpi, const QString& programFolder);

    QString SystemText;
    QString VersionLine;
    QString NotDefinedText;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void OnSaveSupportData();
    bool english() const;
};

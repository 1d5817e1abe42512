#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

#include <functional>

// The program options (dialog 347): the paths of the address and goods tables, creating a
// missing goods table, and the paper-format check. Stored in the section "Settings" on OK.
class CDlgProgramOptions : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 347;
    static constexpr int AddressFileId = 1000;
    static constexpr int GoodsFileId = 1001;
    static constexpr int BrowseAddressId = 1008;
    static constexpr int BrowseGoodsId = 1009;
    static constexpr int InitAddressId = 1026;
    static constexpr int InitGoodsId = 1027;
    static constexpr int AddressConfirmedMarkId = 1028;
    static constexpr int GoodsConfirmedMarkId = 1029;
    static constexpr int AddressOpenMarkId = 1030;
    static constexpr int GoodsOpenMarkId = 1031;
    static constexpr int PaperCheckId = 1023;
    static constexpr int HelpContext = 131;

    explicit CDlgProgramOptions(QWidget* parent = nullptr);

    // Reads the settings, runs the dialog, and on OK stores them and creates a goods table
    // that was asked for. 1 after OK.
    int DoModal();

    // The file dialog; true with the chosen path, false (path unchanged) when cancelled.
    bool SelectDataFile(QString& path);

    QString AddressFile;
    QString GoodsFile;
    int PaperCheck = 0;
    bool InitAddressFile = false;
    bool InitGoodsFile = false;

    // The goods table's default name for the layout setting ("Stammdaten" 2: the older one).
    static QString DefaultGoodsName(int layoutSetting);

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void OnBrowse(QString& path);
    void OnInit(bool goods);
    void showMarks(bool goods, bool confirmed);
    void createGoodsTable();
};

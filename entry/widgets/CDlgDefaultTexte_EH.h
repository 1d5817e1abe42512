#pragma once

#include "entry/model/EhFormPresets.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>
#include <QStringList>

class EntryEnvironment;

// "Voreinstellungen und Vorgabetexte (Einheitspapier)" (dialog 353): the presets of every
// new Einheitspapier, read from the settings profile when it opens and stored there on OK,
// with the stamp boxes switched on or off in the field definitions, which are saved too.
// A write that fails is reported instead of the confirmation.
class CDlgDefaultTexte_EH : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 353;
    static constexpr int HelpContext = 132;
    static constexpr int AddressId = 1000;
    static constexpr int CustomsNumber1Id = 1001;
    static constexpr int CustomsNumber2Id = 1002;
    static constexpr int State17bListId = 1010;
    static constexpr int RoleListId = 1011;
    static constexpr int State34bListId = 1012;
    static constexpr int AutoDateId = 1031;
    static constexpr int Box8PresetId = 1032;
    static constexpr int ThreeLineId = 1033;
    static constexpr int ShowXXId = 1034;
    static constexpr int Box14PresetId = 1035;
    static constexpr int StampAId = 1036;
    static constexpr int StampCId = 1037;
    static constexpr int Box17bPresetId = 1038;
    static constexpr int Box34bPresetId = 1039;
    static constexpr int AutoFillId = 1040;
    static constexpr int NotOnSheetsId = 1041;
    static constexpr int SavedStringId = 33;

    explicit CDlgDefaultTexte_EH(EntryEnvironment& environment, QWidget* parent = nullptr);

    // The values the controls show; read from the profile when the dialog opens.
    EhFormPresets Presets;
    // The address of box 8 as the edit shows it.
    QString AddressText;

    // The lines of the address edit as it shows them: a long line that wraps counts as
    // several.
    QStringList VisualLines() const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    EntryEnvironment& m_environment;
};

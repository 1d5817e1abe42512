#pragma once

#include "forms/model/FieldDefinitionTable.h"
#include "platform/widgets/KwbDialog.h"

class EntryEnvironment;

// "Felddefinitionen anpassen" (dialog 366): the not-editable, not-printed and not-shown
// bits of every box the clerk may set, per form variant, changed directly in the
// application's live tables. OK stores them; Cancel puts back what they held when the
// dialog opened. DoModal gives IdOk only once the tables are stored, so the caller
// restarts the program only with tables the new instance will read.
class CDlgEditFeldDefinitionen : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 366;
    static constexpr int VariantListId = 1010;
    static constexpr int FieldListId = 1011;
    static constexpr int NotPrintedId = 1032;
    static constexpr int NotShownId = 1033;
    static constexpr int NotEditableId = 1036;
    static constexpr int ResetId = 1037;
    static constexpr int HelpContext = 126;
    // Items 0-102 are first-sheet fields 0-102, items 103-180 continuation-sheet fields 0-77.
    static constexpr int FirstSheetItems = 103;
    static constexpr int ItemCount = 181;

    explicit CDlgEditFeldDefinitionen(EntryEnvironment& environment, QWidget* parent = nullptr);

    // The members of the controls.
    int VariantIndex = 0;
    int FieldIndex = 0;
    int NotEditable = 0;
    int NotPrinted = 0;
    int NotShown = 0;

    // The entry of the selected variant and list item in the live tables.
    uint8_t selectedEntry() const;

    // Reads the entry of the selection into the check boxes.
    virtual void ShowFieldFlags();
    // Writes the three checks into the entry of the selection; its other bits stay.
    virtual void StoreFieldFlags();

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;

private:
    void setSelectedEntry(uint8_t value);
    // Both live tables read back from the registry equal what is in memory.
    bool definitionsStored();

    EntryEnvironment& m_environment;
    FieldDefinitionsEH1 m_openedEH1;
    FieldDefinitionsEH2 m_openedEH2;
};

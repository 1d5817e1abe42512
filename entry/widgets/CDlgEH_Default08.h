#pragma once

#include "entry/model/AddressTable.h"
#include "entry/model/SortedEntryList.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>

#include <cstdint>
#include <functional>

class EntryEnvironment;
class EntryListView;

// "Adressdaten" (dialog 356): the address book of the boxes 2 and 8. It lists the entries
// by their first line, shows the selected one, edits it or adds a new one, and stores each
// change in the address table at once. After OK the caller takes the address text and the
// customs number of the entry shown last.
class CDlgEH_Default08 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 356;
    static constexpr int AddressEditId = 1000;
    static constexpr int CustomsNumberEditId = 1001;
    static constexpr int ListId = 1018;
    static constexpr int NewEntryButtonId = 1033;
    static constexpr int EditButtonId = 1034;
    // DoModal's result when the table could not be opened or made (the dialog is not shown).
    static constexpr int NoTable = 3;

    // Takes the table path from the settings.
    explicit CDlgEH_Default08(EntryEnvironment& environment, QWidget* parent = nullptr);
    ~CDlgEH_Default08() override;

    // Opens the table (asking to create it when that fails), runs the dialog and closes
    // the table: 1 OK, 2 Cancel, NoTable.
    int DoModal();

    virtual int CreateAddressTable(const QString& path);
    virtual void FillList();
    // Stores the controls' texts as entry n (a new one goes after the table's last record);
    // false when nothing was stored. An entry a colleague changed since it was shown is
    // overwritten or reloaded, as the clerk answers; reloaded counts as done too.
    virtual bool SaveEntry(uint32_t n);
    virtual void ShowEntry(uint32_t n);
    virtual int OpenTable();

    // The four address lines joined by CR LF.
    QString AddressText;
    // Whether the address fits its box on the paper at the print font size; OK keeps the
    // dialog open while it does not. None: the paper is not measured.
    std::function<bool(const QString&)> TextFits;
    QString CustomsNumber;
    QString TablePath;
    bool EditMode = false;
    bool NewMode = false;

    EntryListView* list() const;
    const SortedEntryList& listItems() const;
    // The entry of the selected list item; 0 for none.
    uint32_t selectedEntry() const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;

private:
    void selectItem(int index);
    void setEditMode(bool edit, bool isNew);
    void storeEdited();
    void onSelectionChanged();
    void updateButtons();
    // Lists the entries appended (by this dialog or others) since the list was filled.
    void listNewEntries();

    AddressTable m_table;
    // The entry as shown, to notice a colleague's change when it is stored.
    AddressTable::Entry m_shown;
    // Entries up to this number are in the list.
    uint32_t m_listedCount = 0;
};

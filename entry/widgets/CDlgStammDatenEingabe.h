#pragma once

#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/SortedEntryList.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>

#include <array>
#include <functional>

class EntryListView;

// "Stammdateneingabe" (dialog 346): the goods master data. Two sorted lists show every
// record, by the first line of its description and by its commodity code; the input
// fields show the chosen record, which the clerk edits or adds to, each change saved to
// the goods table at once. With the selection flag set the dialog only picks a record:
// after OK the caller copies the eight texts into the goods item's boxes 31, 33 and 34.
class CDlgStammDatenEingabe : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 346;
    static constexpr int DescriptionEditId = 1000;
    // Code parts 1001-1005, origin country 1006, origin region 1007: edit 1000 + column.
    static constexpr int FirstCodeEditId = 1001;
    static constexpr int OriginCountryEditId = 1006;
    static constexpr int OriginRegionEditId = 1007;
    static constexpr int NewRecordButtonId = 1016;
    static constexpr int DescriptionListId = 1018;
    static constexpr int CodeListId = 1019;
    static constexpr int PresetsButtonId = 1020;
    static constexpr int EditSaveButtonId = 1021;
    static constexpr int InputGroupId = 1022;

    // What has the focus, for the help context and the pickers.
    enum FocusKind {
        NoFocus = 0,
        DescriptionList = 1,
        CodeList = 2,
        DescriptionEdit = 3,
        CodeEdit = 4,
        OriginCountryEdit = 5,
        OriginRegionEdit = 6
    };

    explicit CDlgStammDatenEingabe(EntryEnvironment& environment, QWidget* parent = nullptr);
    ~CDlgStammDatenEingabe() override;

    virtual void SetEditMode(bool edit);
    virtual void ShowSelected();
    void OnEditSave();
    void OnPresets();

    // The texts of the record shown, in the store's column order.
    std::array<QString, CTarvolaStammDaten::ColumnCount> texts() const;

    QString Description;
    // Whether a description fits box 31 on the paper at the print font size; OK keeps the
    // dialog open while it does not. None: the paper is not measured.
    std::function<bool(const QString&)> TextFits;
    QString CodePart1;
    QString CodePart2;
    QString CodePart3;
    QString CodePart4;
    QString CodePart5;
    QString OriginCountry;
    QString OriginRegion;
    // Set by the caller: pick a record for the form instead of maintaining the data.
    bool SelectionMode = false;
    bool NewRecord = false;
    bool EditFlag = false;
    int FocusedKind = NoFocus;
    bool PickerFlag = false;
    int SavedHelpContext = 0;
    CTarvolaStammDaten Store;

    EntryListView* descriptionList() const;
    EntryListView* codeList() const;
    const SortedEntryList& descriptionItems() const;
    const SortedEntryList& codeItems() const;

    // Fills both lists from the store (what the dialog does when it starts).
    void FillLists();
    // Applies the focus rules of a control (help context, "Vorgaben" and F2).
    void focusChangedTo(int controlId);

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EntryEnvironment& m_environment;
    void setTexts(const std::array<QString, CTarvolaStammDaten::ColumnCount>& values);
    std::array<QString*, CTarvolaStammDaten::ColumnCount> members();
    void addToLists(int index);
    // The items of a record in the two lists; -1 for none.
    int descriptionItemOf(int index) const;
    int codeItemOf(int index) const;
    void selectDescriptionItem(int position);
    void focusTo(int controlId);
    void onDescriptionSelected();
    void onCodeSelected();
    void onDoubleClick();
    void limitDescription();
    void finish(int result);

    QString m_lastDescription;
};

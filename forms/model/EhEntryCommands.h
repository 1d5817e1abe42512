#pragma once

#include "forms/model/EhNavigation.h"
#include "forms/model/EhPresets.h"

class CEinheitspapierDoc;
class CKqEditWindow;
class EhEntryDialogs;
class EhEntryView;
class FormsEnvironment;

// What the boxes of the Einheitspapier do with their dialogs: the stamp, box 44 and box 47
// inputs on entry, and the presets of F2. It runs the tables of EhPresets on the document's
// field store, through the dialogs the FormsEnvironment provides, and moves the cursor on
// through the view that shows the document. All three outlive it.
class EhEntryCommands {
public:
    EhEntryCommands(CEinheitspapierDoc* document, FormsEnvironment& environment, EhEntryView& view);

    // Whether F2 does anything on the box being edited.
    bool presetEnabled() const;
    // F2: the dialog of the box being edited, its answer into one or several boxes; on a box
    // with an input dialog (stamp, box 44, box 47) that dialog.
    void insertPreset();
    // The entry action of the field the cursor was just put on; true when one ran (it has
    // moved the cursor on itself), false when the activation goes on as usual. Once the
    // dialog is closed the cursor goes one step on in the direction `onward`, without
    // opening the dialog of the box it reaches.
    bool runEntryAction(int field, int row, EhNavigation::Direction onward);
    // Whether the box being edited has an input dialog that Return and F2 open.
    bool hasEntryDialog() const;
    // Return in a box with an input dialog: opens it as F2 does; false when the box has none.
    bool openEntryDialog();

private:
    // Whether the view shows the first sheet.
    bool onFirstSheet() const;
    const EhPresets::Entry* currentEntry() const;
    EhPresets::EntryAction entryActionOf(int field, bool firstSheet) const;
    bool dialogAvailable(const EhPresets::EntryAction& action) const;
    // The step after an input dialog, in the direction the clerk was moving.
    void goOn();
    bool available(const EhPresets::Entry& entry) const;
    EhPresets::EntrySettings entrySettings() const;
    bool isHidden(int field) const;
    bool isEditable(int field, bool firstSheet) const;
    void write(int field, const QString& text);
    void runPresetDialog(const EhPresets::Entry& entry);
    void askForDate();
    void runStampInput(int field, bool firstSheet);
    void runBox44();
    void runBox47(int firstCell, int row, bool summary);

    EhEntryView& m_view;
    FormsEnvironment& m_environment;
    CEinheitspapierDoc* m_document;
    CKqEditWindow* m_store;
    EhEntryDialogs* m_dialogs;
    EhNavigation::Direction m_onward = EhNavigation::Direction::Forward;
};

#pragma once

#include "platform/widgets/DialogUnits.h"
#include "resources/DialogTemplates.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class DataExchange;
class QAbstractButton;
class QKeyEvent;

// The base of the program's dialogs. It builds its controls from a dialog template, placed
// in dialog units of the template's font, each findable by its id (the object name is the
// id in decimal). Members and controls meet in DoDataExchange; OnInitDialog, OnOK,
// OnCancel and OnCommand are the points where a dialog adds its rules. Button clicks,
// Enter, Esc and closing the window become commands as in the Windows dialog manager:
// Enter presses the focused or default button (without one it is IdOk), Esc and closing
// are IdCancel, F1 and the "Hilfe" button (IdHelp) open the general help. A dialog with a
// help page of its own keeps its help context while it runs. Modal runs go through
// ModalRunner. Edits, lists, combo boxes and picture buttons carry the text of their label in
// the template as their accessible name, for screen readers (a picture button's text beside
// it becomes its label); controls side by side under one label are named as its parts.
class KwbDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;
    static constexpr int IdHelp = 57670;

    // An unknown template id gives an empty dialog (and a warning).
    explicit KwbDialog(int templateId, QWidget* parent = nullptr);
    explicit KwbDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~KwbDialog() override;

    // OnInitDialog, then the modal run until EndDialog; returns the code given to it.
    int DoModal();
    void EndDialog(int result);

    // Members into the controls (false) or controls into the members with checks (true);
    // false when a check failed.
    bool UpdateData(bool saveAndValidate = true);

    int templateId() const { return m_templateId; }
    const DialogUnits& units() const { return m_units; }
    // A rectangle in dialog units as pixels of this dialog.
    QRect MapDialogRect(const QRect& dialogUnits) const;

    // The first control with this id; null when there is none.
    QWidget* control(int id) const;
    template <typename T>
    T* control(int id) const
    {
        return qobject_cast<T*>(control(id));
    }
    // The controls in template order.
    const std::vector<QWidget*>& controls() const { return m_controls; }
    // Puts a widget of the dialog's own in the place of the control with this id: the same
    // id, rectangle, place in the Tab ring, mnemonic, state, tool tip and accessible name
    // (unless it has one of its own); the control it
    // replaces is deleted. For a control the template's class cannot serve (a list shown
    // through a model). The replacement, or null (and it is deleted) when no control has the id.
    QWidget* ReplaceControl(int id, QWidget* replacement);
    // The radio buttons of the group that starts at firstId, up to the next group start.
    std::vector<QAbstractButton*> radioGroup(int firstId) const;
    // Checks the button at index of the group (none for an index outside it).
    void checkRadio(int firstId, int index);
    // The index of the checked button of the group, -1 for none.
    int checkedRadio(int firstId) const;

    // Texts and check marks of controls by id, as the dialog manager's item functions.
    QString GetDlgItemText(int id) const;
    // The lines a multi-line edit shows: each line break ends one, and a long line gives one
    // line per part the edit wraps it into. Empty for any other control.
    QStringList GetEditLines(int id) const;
    void SetDlgItemText(int id, const QString& text);
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int check);
    // Adds an item to a combo or list box, in sorted place for a sorted one; its index.
    int AddString(int id, const QString& text);

    // The text of any control (edit contents, button or static text, combo edit field);
    // multi-line edits with CR LF line breaks.
    static QString textOf(const QWidget* control);
    static void setTextOf(QWidget* control, const QString& text);

    // The help page of this dialog while it runs; 0 (the default): it keeps the caller's.
    void SetHelpContext(int contextId);
    int helpContext() const { return m_helpContext; }

    // The tooltip of a control: a string-table text, a literal, or a German/English pair
    // chosen by the language index (the family's shared dialogs).
    void AddToolTip(int controlId, int stringId);
    void AddToolTip(int controlId, const QString& text);
    void AddToolTip(int controlId, const QString& german, const QString& english);
    QString toolTipText(int controlId) const;

    // The command paths; accept and reject are IdOk and IdCancel.
    void accept() override;
    void reject() override;

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Fills the controls; true lets the first control of the Tab ring take the focus.
    virtual bool OnInitDialog();
    // Reads and checks the controls, then ends with IdOk.
    virtual void OnOK();
    virtual void OnCancel();
    // A button's command (its id); true when handled.
    virtual bool OnCommand(int id);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // At least as wide as the title bar needs for the whole title, so the window manager
    // does not cut it; the controls keep their places.
    void fitTitle();
    void build(const DialogTemplate& dialogTemplate);
    QWidget* createControl(const DialogControl& entry);
    void placeControl(QWidget* widget, const DialogControl& entry);
    void connectCommand(QWidget* widget, const DialogControl& entry);
    void linkMnemonics();
    void nameControls();
    QString columnHeadOf(size_t index) const;
    QString spokenName(size_t index) const;
    void distinguishSharedNames();
    QString rowTopic(size_t index, const QString& name) const;
    QString labelOf(size_t index) const;
    // The caption of the group box around a control; empty outside one.
    QString groupCaptionOf(size_t index) const;
    std::optional<size_t> labelIndexOf(size_t index, bool textOnTheRight) const;
    void focusFirstTabStop();
    void pressEnter();
    QAbstractButton* defaultButton() const;

    int m_templateId = 0;
    DialogUnits m_units{0, 0};
    QSize m_templateSize;
    std::vector<QWidget*> m_controls;
    std::vector<DialogControl> m_entries;  // parallel to m_controls
    QHash<int, QString> m_toolTips;
    int m_helpContext = 0;
    int* m_runningHelpContext = nullptr;  // the host's id while this dialog runs
    bool m_ended = false;
};

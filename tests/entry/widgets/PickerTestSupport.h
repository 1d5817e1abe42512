#pragma once

// Running the pickers with scripted answers, reading their lists, and a dialog host that
// speaks English, shared by the picker tests.

#include "platform/widgets/DialogHost.h"
#include "platform/widgets/ModalRunner.h"

#include <QListWidget>
#include <QTest>

#include <functional>

// Runs the dialog's DoModal with one answer and returns its result.
template <typename Dialog>
int runAnswered(Dialog& dialog, std::function<void(Dialog&)> answer)
{
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) { answer(static_cast<Dialog&>(open)); });
    return dialog.DoModal();
}

inline QString currentText(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

inline QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A click of the clerk on an item, brought into view first.
inline void clickItem(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void doubleClickItem(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// The dialog host with a language index of its own, installed while it lives.
class LanguageHost final : public DialogHost {
public:
    explicit LanguageHost(int language) : m_language(language) { m_previous = DialogHost::install(this); }
    ~LanguageHost() override { DialogHost::install(m_previous); }
    LanguageHost(const LanguageHost&) = delete;
    LanguageHost& operator=(const LanguageHost&) = delete;

    int& helpContextId() override { return m_helpContextId; }
    int languageIndex() const override { return m_language; }
    void showGeneralHelp() override { ++helpShown; }

    int helpShown = 0;

private:
    int m_language;
    int m_helpContextId = 100;
    DialogHost* m_previous = nullptr;
};

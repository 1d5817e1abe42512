#include "entry/widgets/EntryListBox.h"

#include "entry/model/SortedEntryList.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

void EntryListBox::fill(QListWidget* list, const SortedEntryList& items)
{
    const QSignalBlocker blocker(list);
    // Master-data lists grow to thousands of lines, all one line high.
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(2000);
    list->clear();
    QStringList texts;
    texts.reserve(items.count());
    for (const SortedEntryList::Item& item : items.items())
        texts.append(item.text);
    list->addItems(texts);
    list->setCurrentRow(-1);
}

void EntryListBox::insert(QListWidget* list, int index, const QString& text)
{
    const QSignalBlocker blocker(list);
    list->insertItem(index, text);
}

void EntryListBox::remove(QListWidget* list, int index)
{
    const QSignalBlocker blocker(list);
    delete list->takeItem(index);
}

#pragma once

#include "entry/model/CustomsOfficeList.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>

class QTreeWidget;

// "Zollstellen" (dialog 361): the customs office of box 29, from a list in four columns
// (place, area, office type, code) that a click on a column header sorts.
class CDlgEH_Default29 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 361;
    static constexpr int ListId = 1018;

    explicit CDlgEH_Default29(QWidget* parent = nullptr);

    // In and out: the office code. With no office chosen it comes back as it went in.
    QString Code;
    // The column the list is sorted on (0 place, 1 area, 2 office type, 3 code) and the
    // direction (1 ascending, 0 descending); the opener sets both to 1.
    int SortColumn = CustomsOfficeList::Area;
    int SortDirection = CustomsOfficeList::Ascending;

    QTreeWidget* list() const;
    // A click on the header of a column.
    void OnColumnClick(int column);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void sortList();
    void selectCode(const QString& code);
    QString selectedCode() const;

    CustomsOfficeList m_offices;
};

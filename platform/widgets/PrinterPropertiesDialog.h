#pragma once

#include "platform/widgets/PrinterOptions.h"

#include <QDialog>
#include <QMap>
#include <QString>

class QComboBox;

// The printer's own properties in the print setup ("Eigenschaften von ..."): one list per
// option of its driver, in the driver's words, showing what was chosen before or else the
// printer's default. As many options as the driver has, so it is laid out at run time.
class PrinterPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PrinterPropertiesDialog(const QString& printerName, const QVector<PrinterOptions::Option>& options,
                            const QMap<QString, QString>& chosen, QWidget* parent = nullptr);

    // The choices that differ from the printer's defaults, by keyword.
    QMap<QString, QString> chosen() const;
    // The list of an option (named after its keyword); null when the driver has none.
    QComboBox* list(const QString& keyword) const;

private:
    QVector<PrinterOptions::Option> m_options;
    QVector<QComboBox*> m_lists;
};

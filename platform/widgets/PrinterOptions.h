#pragma once

#include <QString>
#include <QVector>

// The options a CUPS printer's driver offers (paper source, duplex, resolution ...), read
// from its driver file, each with the driver's own texts and its default (the queue's
// setting). A printer without a driver file, or a machine without CUPS, offers none.
class PrinterOptions {
public:
    struct Choice {
        QString keyword;
        QString text;
        bool operator==(const Choice&) const = default;
    };
    struct Option {
        QString keyword;
        QString text;
        QString defaultChoice;
        QVector<Choice> choices;
        // The position of a choice; -1 when it is none of them.
        int indexOf(const QString& choice) const;
    };

    // The driver's keyword of the paper source.
    static inline const QString PaperSource = QStringLiteral("InputSlot");

    // The options of a printer, in the driver's order.
    static QVector<Option> of(const QString& printerName);
    // The option with the keyword; null when the list has none.
    static const Option* find(const QVector<Option>& options, const QString& keyword);
    // Whether an option is one of the printer's own properties: not the paper, which the
    // print setup offers itself, nor the region derived from it.
    static bool isProperty(const Option& option);
};

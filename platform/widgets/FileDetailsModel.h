#pragma once

#include <QIdentityProxyModel>

// The file dialog's list as a German clerk reads it, whatever the system's locale: sizes
// ("1,5 KB") and change dates ("17.12.2026 11:10") in German. Sorting stays the file
// system model's own, by the numbers behind the texts.
class FileDetailsModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
    // The date's format, also the widest date the column is sized for.
    static constexpr const char* DateFormat = "dd.MM.yyyy HH:mm";

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString sizeText(qint64 bytes);
    static QString dateText(const QDateTime& time);
};

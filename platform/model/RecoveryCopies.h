#pragma once

#include "platform/model/FileStamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <vector>

// Copies of documents with unsaved changes, made when the program has to end before the clerk
// could save them (a shutdown, the end of the session), and kept in the user's own data folder
// until a later start offers them back. Each copy holds the document's file as a save would
// write it, beside a small note of which document it is and when it was made. The folder and
// every file in it are for the user alone; the documents themselves are never touched.
class RecoveryCopies {
public:
    struct Copy {
        QString name;  // the copy's own name in the folder, without its extension
        QString copyPath;
        QString notePath;
        QString documentPath;  // empty for a document that was never saved
        QString title;
        QString kind;  // the file extension of its kind, with the dot: ".aef"
        QDateTime written;  // local time
        // What the document's file held when its contents were last in step with it; invalid
        // for a document never saved and in a note without one.
        FileStamp stamp;
    };

    // The standard folder is "Tarvola-Dozave/recovery" in the user's data folder.
    explicit RecoveryCopies(QString folder = standardFolder());

    static QString standardFolder();
    QString folder() const { return m_folder; }

    // A name for the copy of one document of this program run.
    QString newName();
    // Writes the copy called name (again), copy first and its note last, so that a note always
    // stands for a whole copy. The note keeps stamp, the document's own file as the document
    // last knew it. False when the folder could not be made or a write failed.
    bool write(const QString& name, const QByteArray& contents, const QString& documentPath, const QString& title,
               const QString& kind, const QDateTime& written = QDateTime::currentDateTime(),
               const FileStamp& stamp = FileStamp());
    // The copies left by program runs that have ended, oldest first. A note whose copy is gone,
    // one that cannot be read, and a copy without a note, whose writer has ended, are removed.
    std::vector<Copy> list() const;
    // The copy and its note go.
    static bool remove(const Copy& copy);
    // A copy this object wrote goes again.
    void remove(const QString& name);

private:
    QString m_folder;
    // What this object wrote: never offered while the program runs.
    QSet<QString> m_written;
    int m_counter = 0;
};

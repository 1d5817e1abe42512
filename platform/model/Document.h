#pragma once

#include "platform/model/CommandTarget.h"
#include "platform/model/FileStamp.h"

#include <QString>

#include <functional>

class Archive;

// The document half of document/view: path, title, modified flag, and the new, open and
// save paths that read and write the file through Serialize. Saves go through AtomicFile,
// so a failed save never leaves a broken document and the file keeps its group, access
// list and hard links. The document remembers what its file
// held when it last read or wrote it, so that a save can tell when another window or
// program has written the file since.
class Document : public CommandTarget {
public:
    Document();
    ~Document() override;

    // Resets the contents (DeleteContents), clears the modified flag and the path.
    virtual bool OnNewDocument();
    // Resets the contents, reads the file through Serialize. False, with an error message,
    // when the file cannot be opened or read; the contents are then reset again. The modified
    // flag is cleared before Serialize, so a reader that converts an older format can mark
    // the document modified. A save of the file that was cut off (a crash, a kill, a power
    // cut) is mended first and the clerk told which version the file holds; one still at
    // work elsewhere is waited for.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file through Serialize. False, with an error message, when writing failed:
    // the old file is then unchanged, or, where its old bytes could not be put back, the
    // message says it is incomplete and where the whole old version lies. The document stays
    // modified either way.
    virtual bool OnSaveDocument(const QString& path);
    // True when path is the file this document last read or wrote and someone has written
    // it since: a save would drop those changes.
    bool FileChangedSince(const QString& path) const;
    // What the document's own file held when the document last read or wrote it; an invalid
    // stamp when it has none for its path.
    FileStamp fileStamp() const;
    // Takes stamp as what the file at path held when the document's contents were last in
    // step with it: a copy of the document kept when the program ended is then saved over a
    // change made elsewhere since only after the usual question.
    void adoptFileStamp(const QString& path, const FileStamp& stamp);
    virtual void DeleteContents() {}
    virtual void Serialize(Archive& ar) = 0;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    QString GetPathName() const { return m_path; }
    // Sets the path and takes the title from its file name.
    void SetPathName(const QString& path);
    // Forgets the path (the next Save asks for a name) and keeps the title.
    void ClearPathName();
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    // The German text of the last failed open or save.
    QString lastError() const { return m_lastError; }

    // Told whenever the modified flag, the path or the title changes.
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

protected:
    void setLastError(const QString& text) { m_lastError = text; }

private:
    void notify();

    bool m_modified = false;
    QString m_path;
    QString m_title;
    QString m_lastError;
    // The file last read or written, and what it held then.
    QString m_stampPath;
    FileStamp m_stamp;
    std::function<void()> m_listener;
};

#pragma once

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FormKind.h"
#include "platform/model/Document.h"

#include <QByteArray>

#include <cstdint>

class Archive;
class FormsEnvironment;

// What the Einheitspapier and the D.V.1 document share: a field store that holds every text
// and format of the form, the load-problem id the view reports, and the frame of their files.
// A file starts with the kind's signature; one too short to hold it, or of a format the kind
// does not read, opens as an empty form that forgets its path, so that a plain Save never
// writes that empty form over the file. A file is written in memory first and then in one
// piece, and ends with the mark '@'. What lies between is each kind's own. The settings
// come from the program's environment, which outlives the document. Every change the
// field store takes marks the document modified; reading a file does not.
class FormDocument : public Document {
public:
    // Load problems shared by both kinds, as string-table ids.
    static constexpr int ErrorNone = 0;
    static constexpr int ErrorUnknownFormat = 18;
    static constexpr int ErrorOlderVersion = 19;

    FormDocument(const FormKind& kind, const FormsEnvironment& environment);
    ~FormDocument() override;

    const FormKind& Kind() const { return m_kind; }
    const FormsEnvironment& Environment() const { return m_environment; }
    CKqEditWindow& FieldStore() { return m_fieldStore; }
    const CKqEditWindow& FieldStore() const { return m_fieldStore; }

    void Serialize(Archive& ar) override;
    bool OnOpenDocument(const QString& path) override;

    int32_t DocumentErrorId = ErrorNone;  // set by every load

protected:
    // The reset before a file is read.
    virtual void PrepareLoad() = 0;
    // Reads what follows the signature, or sets DocumentErrorId for a file it does not read.
    // A damaged file raises ArchiveException.
    virtual void LoadAfterSignature(const QByteArray& signature, Archive& ar) = 0;
    // Writes what follows the signature, up to the end mark.
    virtual void StoreAfterSignature(Archive& ar) = 0;

    // True, with the kind's load problem recorded, when the file is larger than the bound:
    // then nothing more of it is read.
    bool RefuseLargerThan(qint64 bound, const Archive& ar);

    CKqEditWindow m_fieldStore;

private:
    void load(Archive& ar);
    void store(Archive& ar);

    const FormKind& m_kind;
    const FormsEnvironment& m_environment;
    // Whether the last load left nothing of the file (an empty form instead).
    bool m_openedEmpty = false;
};

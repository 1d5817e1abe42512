#include "forms/model/FormDocument.h"

#include "platform/model/Archive.h"

namespace {

constexpr char EndMark = '@';

}  // namespace

FormDocument::FormDocument(const FormKind& kind, const FormsEnvironment& environment)
    : m_fieldStore(&environment), m_kind(kind), m_environment(environment)
{
    // Whatever changes the form's texts and formats marks the document, so that the clerk
    // is asked before the work is lost.
    m_fieldStore.setChangeListener([this] { SetModifiedFlag(true); });
}

FormDocument::~FormDocument() = default;

void FormDocument::Serialize(Archive& ar)
{
    if (ar.IsLoading()) {
        // Read as it comes: the archive reads ahead in pieces, and nothing is taken from a
        // file before its signature and its size were found right.
        load(ar);
        return;
    }
    // The save builds the whole file in memory and writes it in one piece; a second buffer
    // here would only copy the bytes once more.
    store(ar);
}

bool FormDocument::OnOpenDocument(const QString& path)
{
    if (!Document::OnOpenDocument(path))
        return false;
    // An empty form stands for none of the file's contents: a plain Save must not write it
    // over the file without asking for a name.
    if (m_openedEmpty)
        ClearPathName();
    return true;
}

bool FormDocument::RefuseLargerThan(qint64 bound, const Archive& ar)
{
    if (m_kind.signatureLength + ar.bytesLeft() <= bound)
        return false;
    DocumentErrorId = m_kind.tooLargeError;
    return true;
}

void FormDocument::load(Archive& ar)
{
    // What is read is the file's, not a change; a reader that converts an older layout
    // marks the document itself.
    CKqEditWindow::QuietChanges reading(m_fieldStore);
    DocumentErrorId = ErrorNone;
    m_openedEmpty = false;
    PrepareLoad();

    QByteArray signature(m_kind.signatureLength, '\0');
    if (ar.readUpTo(signature.data(), m_kind.signatureLength) < m_kind.signatureLength) {
        m_openedEmpty = true;  // too short to be anything: an empty form
        return;
    }
    LoadAfterSignature(signature, ar);
    m_openedEmpty = DocumentErrorId != ErrorNone;
}

void FormDocument::store(Archive& ar)
{
    ar.writeBytes(m_kind.writtenSignature());
    StoreAfterSignature(ar);
    ar.writeUInt8(static_cast<uint8_t>(EndMark));
}

/*
 * Keeps the unsaved work of modified documents as copies and brings them back at the next start.
 * SaveCopies serialises each modified document into memory and writes it through RecoveryCopies
 * under a name that stays the same per document for the whole run. DiscardCopies removes exactly
 * those names again. OfferCopies lists copies left by earlier runs, finds the template for each by
 * its stored extension, asks the user, and reopens the copy through
 * DocTemplate::OpenRecoveredCopy.
 */
#include "platform/widgets/DocumentRecovery.h"

#include "platform/model/Archive.h"
#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"

#include <QDir>

#include <cstdio>
#include <exception>

namespace {

QString describe(const RecoveryCopies::Copy& copy, const DocTemplate& kind)
{
    // A document without a path is described by its title and the kind's file type name; one with
    // a path is described by that path in quotes.
    if (copy.documentPath.isEmpty())
        return PlatformMessages::recoveryNeverSaved().arg(copy.title, kind.docString(DocTemplate::regFileTypeName));
    return PlatformMessages::quotedName().arg(QDir::toNativeSeparators(copy.documentPath));
}

}  // namespace

DocumentRecovery::DocumentRecovery(DocManager& docs, RecoveryCopies copies) : m_docs(docs), m_copies(std::move(copies))
{}

QString DocumentRecovery::kindOf(const Document* document) const
{
    // The template's filter extension is stored as the copy's kind; OfferCopies matches it back
    // against the templates. It is empty when the document has no frame or template.
    const ChildFrame* frame = m_docs.frameOf(document);
    const DocTemplate* docTemplate = frame ? frame->GetDocTemplate() : nullptr;
    return docTemplate ? docTemplate->docString(DocTemplate::filterExt) : QString();
}

int DocumentRecovery::SaveCopies()
{
    int failed = 0;
    for (Document* document : m_docs.documents()) {
        if (!document->IsModified())
            continue;
        QByteArray bytes;
        bool built = true;
        // The document is serialised into memory first, so a throwing Serialize writes nothing at
        // all; the document is counted as failed.
        try {
            Archive ar(&bytes);
            document->Serialize(ar);
        } catch (const std::exception&) {
            built = false;
        }
        // The same name is reused on each call, so a second SaveCopies overwrites this run's
        // earlier copy instead of adding one.
        QString& name = m_names[document];
        if (name.isEmpty())
            name = m_copies.newName();
        // A failed build short-circuits, so write is not attempted.
        if (!built || !m_copies.write(name, bytes, document->GetPathName(), document->GetTitle(), kindOf(document),
                                      QDateTime::currentDateTime(), document->fileStamp())) {
            ++failed;
            const QString which = document->GetPathName().isEmpty() ? document->GetTitle()
                                                                    : QDir::toNativeSeparators(document->GetPathName());
            const QString text =
                PlatformMessages::recoveryNotWritten().arg(which, QDir::toNativeSeparators(m_copies.folder()));
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    }
    return failed;
}

void DocumentRecovery::DiscardCopies()
{
    // Only this run's copies are removed; copies left by earlier runs stay for OfferCopies.
    for (const auto& [document, name] : m_names)
        m_copies.remove(name);
    m_names.clear();
}

int DocumentRecovery::OfferCopies()
{
    int opened = 0;
    for (const RecoveryCopies::Copy& copy : m_copies.list()) {
        DocTemplate* kind = nullptr;
        // The first template whose extension equals the stored kind, ignoring case, takes the
        // copy.
        for (int i = 0; i < m_docs.templateCount() && !kind; ++i) {
            if (m_docs.templateAt(i)->docString(DocTemplate::filterExt).compare(copy.kind, Qt::CaseInsensitive) == 0)
                kind = m_docs.templateAt(i);
        }
        // A kind this program does not open: left for the program that wrote it.
        if (!kind)
            continue;
        const QString text = PlatformMessages::recoveryOffer().arg(describe(copy, *kind),
                                                                   copy.written.toString(QStringLiteral("dd.MM.yyyy")),
                                                                   copy.written.toString(QStringLiteral("HH:mm")));
        switch (MessageBox::show(text, MessageBox::YesNoCancel | MessageBox::IconQuestion)) {
        case MessageBox::IdYes:
            // A copy that cannot be read stays for a later start; the clerk has been told why.
            if (kind->OpenRecoveredCopy(copy.copyPath, copy.documentPath, copy.stamp)) {
                // A copy that could not be opened is not removed, and neither is one whose
                // question was cancelled or closed (the default branch).
                RecoveryCopies::remove(copy);
                ++opened;
            }
            break;
        case MessageBox::IdNo: RecoveryCopies::remove(copy); break;
        default: break;
        }
    }
    return opened;
}

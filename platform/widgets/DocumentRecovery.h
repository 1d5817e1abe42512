#pragma once

#include "platform/model/RecoveryCopies.h"

#include <map>

class DocManager;
class Document;

// The documents with unsaved changes, kept as copies when the program has to end without
// asking (a shutdown, the end of the session, a logout left unanswered), and offered back at
// the next start. The documents' own files are never written here.
class DocumentRecovery {
public:
    explicit DocumentRecovery(DocManager& docs, RecoveryCopies copies = RecoveryCopies());

    // A copy of every modified document, each written again over its own earlier copy.
    // Returns how many could not be written (each is told on stderr: no one may be there to
    // answer a message).
    int SaveCopies();
    // The copies SaveCopies made go again: the clerk has answered for the documents after all.
    void DiscardCopies();
    // Each copy left by an earlier run, oldest first, named with its document and its time:
    // "Ja" opens it as that document, modified; "Nein" discards it; "Abbrechen" keeps it for
    // the next start. A copy goes once it has been opened or discarded. Returns how many
    // copies were opened.
    int OfferCopies();

    RecoveryCopies& copies() { return m_copies; }

private:
    QString kindOf(const Document* document) const;

    DocManager& m_docs;
    RecoveryCopies m_copies;
    // The name of each document's copy in this run.
    std::map<const Document*, QString> m_names;
};

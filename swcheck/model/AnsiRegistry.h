#pragma once

#include "platform/model/RegistryStore.h"

#include <QString>

#include <optional>

// The registry as the single-byte (code page 1252) calls see it: texts pass through the
// code page both ways, so a character it lacks arrives as '?', and read limits count the
// code page's bytes with the terminating NUL.
class AnsiRegistry {
public:
    explicit AnsiRegistry(RegistryStore& store) : m_store(store) {}

    // A text as it is after a trip through the code page.
    static QString narrow(const QString& text);

    long createKey(RegRoot root, const QString& keyPath);
    // A string value (REG_SZ or REG_EXPAND_SZ, not expanded) whose bytes with their NUL fit
    // maxBytes; nothing for a missing key or value, another type or a longer text.
    std::optional<QString> readString(RegRoot root, const QString& keyPath, const QString& name, int maxBytes) const;
    long setString(RegRoot root, const QString& keyPath, const QString& name, const QString& text);

    RegistryStore& store() const { return m_store; }

private:
    RegistryStore& m_store;
};

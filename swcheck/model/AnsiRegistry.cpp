/*
 * Wraps a RegistryStore so every key path, value name and written text first makes a round trip
 * through code page 1252, and a read is refused when the encoded text plus its NUL exceeds the
 * caller's byte limit.
 */
#include "swcheck/model/AnsiRegistry.h"

#include "platform/model/Cp1252.h"

QString AnsiRegistry::narrow(const QString& text)
{
    return Cp1252::decode(Cp1252::encode(text));
}

long AnsiRegistry::createKey(RegRoot root, const QString& keyPath)
{
    return m_store.createKey(root, narrow(keyPath));
}

std::optional<QString> AnsiRegistry::readString(RegRoot root, const QString& keyPath, const QString& name,
                                                int maxBytes) const
{
    const std::optional<RegValue> value = m_store.value(root, narrow(keyPath), narrow(name));
    if (!value || (value->type != RegType::String && value->type != RegType::ExpandString))
        return std::nullopt;
    const QByteArray bytes = Cp1252::encode(value->toString().value_or(QString()));
    // Example: with maxBytes 80, a 79-byte text fits with its NUL, while an 80-byte one is
    // refused.
    if (bytes.size() + 1 > maxBytes)
        return std::nullopt;
    return Cp1252::decode(bytes);
}

long AnsiRegistry::setString(RegRoot root, const QString& keyPath, const QString& name, const QString& text)
{
    return m_store.setValue(root, narrow(keyPath), narrow(name), RegValue::fromString(narrow(text)));
}

/*
 * Implements the settings profile over a RegistryStore. Each read and write builds the key
 * root\section under the current user's hive and passes it straight to the store. One process-wide
 * Profile is kept in a function-local static and rebuilt whenever RegistryStore::instance()
 * returns a different store from the one it was built on. Integer reads accept both DWORD values
 * and strings that start with a decimal number.
 */
#include "platform/model/Profile.h"

#include "platform/model/RegistryStore.h"

#include <memory>

namespace {

// Empty until the first call to instance; instance fills it and resetInstance empties it.
std::unique_ptr<Profile>& processProfile()
{
    static std::unique_ptr<Profile> profile;
    return profile;
}

// Remembers which store the current profile was built on, so instance can tell when the store has
// changed.
RegistryStore*& boundStore()
{
    static RegistryStore* store = nullptr;
    return store;
}

// The Windows profile functions read a number from a string value as its leading decimal
// digits (after blanks and a sign); a string without digits holds no number.
std::optional<int> numberIn(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Digits accumulate in uint32_t, so a number past 32 bits wraps modulo 2^32 instead of
    // overflowing: "4294967297" gives 1.
    uint32_t number = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = number * 10 + uint32_t(text[i].unicode() - u'0');
    if (i == firstDigit)
        return std::nullopt;
    // A minus sign negates by unsigned subtraction, so "-5" gives 4294967291, which converts back
    // to int -5. " +7x" gives 7, and "x7" gives nullopt.
    return static_cast<int>(negative ? 0u - number : number);
}

}  // namespace

Profile::Profile(RegistryStore& store, const QString& rootKey) : m_store(store), m_root(rootKey) {}

Profile& Profile::instance()
{
    RegistryStore& store = RegistryStore::instance();
    auto& profile = processProfile();
    if (!profile || boundStore() != &store) {
        // A new Profile takes the default root, so a root set with setRootKey on the previous one
        // does not carry over.
        profile = std::make_unique<Profile>(store);
        boundStore() = &store;
    }
    return *profile;
}

void Profile::resetInstance()
{
    processProfile().reset();
    boundStore() = nullptr;
}

QString Profile::keyOf(const QString& section) const
{
    return m_root + u'\\' + section;
}

int Profile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    const auto value = m_store.value(RegRoot::CurrentUser, keyOf(section), entry);
    if (!value)
        return defaultValue;
    // A value that toDWord can read wins. Otherwise only String and ExpandString values are
    // parsed, so "  42 px" yields 42 and any other type yields defaultValue.
    if (const auto number = value->toDWord())
        return static_cast<int>(*number);
    if (value->type == RegType::String || value->type == RegType::ExpandString) {
        if (const auto number = numberIn(value->toString().value_or(QString())))
            return *number;
    }
    return defaultValue;
}

QString Profile::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const
{
    const auto value = m_store.value(RegRoot::CurrentUser, keyOf(section), entry);
    // Types other than String and ExpandString count as missing, and so does a string that
    // toString cannot produce.
    if (!value || (value->type != RegType::String && value->type != RegType::ExpandString))
        return defaultValue;
    return value->toString().value_or(defaultValue);
}

bool Profile::GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes) const
{
    const auto value = m_store.value(RegRoot::CurrentUser, keyOf(section), entry);
    if (!value || value->type != RegType::Binary)
        return false;
    bytes = value->data;
    return true;
}

bool Profile::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    // A negative int is stored as its 32-bit pattern: -1 becomes 0xFFFFFFFF, which the static_cast
    // in GetProfileInt turns back into -1.
    return m_store.setValue(RegRoot::CurrentUser, keyOf(section), entry, RegValue::fromDWord(uint32_t(value))) ==
           RegStatus::Success;
}

bool Profile::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    return m_store.setValue(RegRoot::CurrentUser, keyOf(section), entry, RegValue::fromString(value)) ==
           RegStatus::Success;
}

bool Profile::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes)
{
    return m_store.setValue(RegRoot::CurrentUser, keyOf(section), entry, RegValue::fromBinary(bytes)) ==
           RegStatus::Success;
}

bool Profile::DeleteSection(const QString& section)
{
    const long status = m_store.deleteTree(RegRoot::CurrentUser, keyOf(section));
    // A section that is already absent counts as deleted, so deleting it twice succeeds.
    return status == RegStatus::Success || status == RegStatus::FileNotFound;
}

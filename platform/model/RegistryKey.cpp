/*
 * Implements a registry key as two maps keyed by the case-folded name: subkeys owned through
 * unique_ptr, and values that keep the name in the case first given beside their data. Every
 * lookup, insert and erase goes through foldName, so "Run" and "RUN" reach the same entry.
 * descendant walks a path one subKey step at a time, and sameContent compares two trees by walking
 * their sorted maps in step.
 */
#include "platform/model/RegistryKey.h"

#include <utility>

RegistryKey::RegistryKey(const QString& name, int64_t modified) : m_name(name), m_modified(modified) {}

QString RegistryKey::foldName(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        c = c.toUpper();
    return folded;
}

RegistryKey* RegistryKey::subKey(const QString& name) const
{
    const auto it = m_subKeys.find(foldName(name));
    return it == m_subKeys.end() ? nullptr : it->second.get();
}

const RegistryKey* RegistryKey::descendant(const QStringList& path) const
{
    const RegistryKey* key = this;
    // The loop stops at the first missing name and returns nullptr rather than going on from some
    // other key.
    for (qsizetype i = 0; key && i < path.size(); ++i)
        key = key->subKey(path[i]);
    return key;
}

RegistryKey* RegistryKey::descendant(const QStringList& path)
{
    // This key is not const, so neither is any key below it.
    return const_cast<RegistryKey*>(std::as_const(*this).descendant(path));
}

RegistryKey& RegistryKey::ensureSubKey(const QString& name, int64_t ticks, bool touch)
{
    // operator[] inserts an empty slot under the folded name when it is absent, and the null check
    // fills only that one, so an existing subkey keeps its first name and time, and the parent is
    // touched only when a key was really created.
    auto& slot = m_subKeys[foldName(name)];
    if (!slot) {
        slot = std::make_unique<RegistryKey>(name, ticks);
        if (touch)
            m_modified = ticks;
    }
    return *slot;
}

bool RegistryKey::removeSubKey(const QString& name)
{
    return m_subKeys.erase(foldName(name)) > 0;
}

const RegValue* RegistryKey::value(const QString& name) const
{
    const auto it = m_values.find(foldName(name));
    return it == m_values.end() ? nullptr : &it->second.value;
}

bool RegistryKey::setValue(const QString& name, const RegValue& value)
{
    const QString folded = foldName(name);
    const auto it = m_values.find(folded);
    // A new value keeps the caller's case; for an existing one only the data changes, so setting
    // "path" over "Path" keeps "Path".
    if (it == m_values.end()) {
        m_values.emplace(folded, NamedValue{name, value});
        return true;
    }
    if (it->second.value == value)
        return false;
    it->second.value = value;
    return true;
}

bool RegistryKey::removeValue(const QString& name)
{
    return m_values.erase(foldName(name)) > 0;
}

// The key's own name, class, link flag and time are left as they are.
void RegistryKey::clear()
{
    m_values.clear();
    m_subKeys.clear();
}

bool RegistryKey::sameContent(const RegistryKey& other) const
{
    // Equal sizes make the lockstep walks below sound: both maps are sorted by folded name, so the
    // two iterators advance together and compare entry by entry.
    if (m_name != other.m_name || m_class != other.m_class || m_link != other.m_link ||
        m_values.size() != other.m_values.size() || m_subKeys.size() != other.m_subKeys.size())
        return false;
    for (auto mine = m_values.begin(), theirs = other.m_values.begin(); mine != m_values.end(); ++mine, ++theirs) {
        if (mine->first != theirs->first || mine->second.name != theirs->second.name ||
            mine->second.value != theirs->second.value)
            return false;
    }
    // The depth of a tree is bounded by MaxDepth, and so is this recursion.
    for (auto mine = m_subKeys.begin(), theirs = other.m_subKeys.begin(); mine != m_subKeys.end(); ++mine, ++theirs) {
        if (mine->first != theirs->first || !mine->second->sameContent(*theirs->second))
            return false;
    }
    return true;
}

QStringList RegistryKey::subKeyNames() const
{
    QStringList names;
    // Names come out in the maps' folded-name order, not in the order they were added.
    for (const auto& [folded, key] : m_subKeys)
        names.append(key->name());
    return names;
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    for (const auto& [folded, entry] : m_values)
        names.append(entry.name);
    return names;
}

void RegistryKey::forEachSubKey(const std::function<void(const RegistryKey&)>& visit) const
{
    for (const auto& [folded, key] : m_subKeys)
        visit(*key);
}

void RegistryKey::forEachValue(const std::function<void(const QString&, const RegValue&)>& visit) const
{
    for (const auto& [folded, entry] : m_values)
        visit(entry.name, entry.value);
}

#pragma once

#include "platform/model/RegistryStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// One key of a registry hive with its values and subkeys. Names are compared without
// regard to case but keep the case they were created with; subkeys and values are kept in
// the order Wine keeps them (by upper-cased UTF-16 units, a prefix before the longer name).
class RegistryKey {
public:
    // Windows limits the nesting of keys; the limit also bounds every recursion over a tree.
    static constexpr int MaxDepth = 512;

    RegistryKey(const QString& name, int64_t modified);

    const QString& name() const { return m_name; }
    // Last change, as a FILETIME (100 ns ticks since 1601).
    int64_t modified() const { return m_modified; }
    void setModified(int64_t ticks) { m_modified = ticks; }

    // The key's class and link flag, kept so that a file we rewrite loses nothing.
    const std::optional<QString>& keyClass() const { return m_class; }
    void setKeyClass(const std::optional<QString>& keyClass) { m_class = keyClass; }
    bool isLink() const { return m_link; }
    void setLink(bool link) { m_link = link; }

    RegistryKey* subKey(const QString& name) const;
    // The key at the end of the path of names below this one (this key for an empty path).
    const RegistryKey* descendant(const QStringList& path) const;
    RegistryKey* descendant(const QStringList& path);
    // The subkey of that name, created with the given time when it does not exist yet;
    // creating a subkey touches this key too, unless the times come from a file.
    RegistryKey& ensureSubKey(const QString& name, int64_t ticks, bool touch = true);
    bool removeSubKey(const QString& name);
    bool hasSubKeys() const { return !m_subKeys.empty(); }

    const RegValue* value(const QString& name) const;
    // Keeps the case of a value that exists already. False when the value was already so.
    bool setValue(const QString& name, const RegValue& value);
    bool removeValue(const QString& name);
    bool hasValues() const { return !m_values.empty(); }

    // Drops all values and subkeys.
    void clear();

    // Whether both trees hold the same names (in the same case), classes, links, values and
    // subkeys; the times of last change do not count.
    bool sameContent(const RegistryKey& other) const;

    QStringList subKeyNames() const;
    QStringList valueNames() const;
    void forEachSubKey(const std::function<void(const RegistryKey&)>& visit) const;
    void forEachValue(const std::function<void(const QString& name, const RegValue& value)>& visit) const;

    // The comparison key of a name: each UTF-16 unit upper-cased on its own, so the length
    // never changes.
    static QString foldName(const QString& name);

private:
    struct NamedValue {
        QString name;
        RegValue value;
    };

    QString m_name;
    int64_t m_modified;
    std::optional<QString> m_class;
    bool m_link = false;
    std::map<QString, std::unique_ptr<RegistryKey>> m_subKeys;
    std::map<QString, NamedValue> m_values;
};

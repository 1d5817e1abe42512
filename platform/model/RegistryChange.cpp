/*
 * Replays one recorded change onto a key tree. createPath walks or builds the key path, and
 * applyTo chooses by kind to create keys, set or remove a value, or remove a subtree. Each key it
 * alters gets the change's ticks, and changed tells the caller whether the tree now differs.
 */
#include "platform/model/RegistryChange.h"

#include "platform/model/RegistryKey.h"

namespace {

// Walks path from root and creates each missing key with ticks; changed is set only when a key is
// made, and an empty path returns root itself. For {"A","B"} with only A present, B is created and
// changed becomes true.
RegistryKey& createPath(RegistryKey& root, const QStringList& path, int64_t ticks, bool& changed)
{
    RegistryKey* key = &root;
    for (const QString& name : path) {
        RegistryKey* sub = key->subKey(name);
        if (!sub) {
            sub = &key->ensureSubKey(name, ticks);
            changed = true;
        }
        key = sub;
    }
    return *key;
}

}  // namespace

long RegistryChange::applyTo(RegistryKey& root, bool& changed) const
{
    // Reset on entry, so a caller that reuses one flag across several changes sees only this
    // change's effect.
    changed = false;
    switch (kind) {
    case Kind::CreateKey: createPath(root, path, ticks, changed); return RegStatus::Success;
    case Kind::SetValue: {
        RegistryKey& key = createPath(root, path, ticks, changed);
        // Only a true result from setValue counts as a change, so only then does the key's time
        // move; createPath may already have set changed for new keys.
        if (key.setValue(name, value)) {
            key.setModified(ticks);
            changed = true;
        }
        return RegStatus::Success;
    }
    case Kind::DeleteValue: {
        RegistryKey* key = root.descendant(path);
        if (!key || !key->removeValue(name))
            return RegStatus::FileNotFound;
        key->setModified(ticks);
        changed = true;
        return RegStatus::Success;
    }
    case Kind::DeleteTree: {
        if (path.isEmpty()) {
            // The root of a hive stays; only what lies below it goes.
            changed = root.hasValues() || root.hasSubKeys();
            root.clear();
            if (changed)
                root.setModified(ticks);
            return RegStatus::Success;
        }
        // For {"A","B","C"} the parent is A\B and C is removed from it; a missing parent or subkey
        // gives FileNotFound.
        RegistryKey* parent = root.descendant(path.mid(0, path.size() - 1));
        if (!parent || !parent->removeSubKey(path.last()))
            return RegStatus::FileNotFound;
        parent->setModified(ticks);
        changed = true;
        return RegStatus::Success;
    }
    }
    // Reached only for a kind value outside the four enumerators.
    return RegStatus::InvalidData;
}

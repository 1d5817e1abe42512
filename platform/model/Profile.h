#pragma once

#include <QByteArray>
#include <QString>

class RegistryStore;

// The settings profile: integer, string and binary values in named sections below one
// root key of HKCU. A read gives the caller's default when the value is missing and never
// writes it back; nothing is cached, every read goes to the registry.
class Profile {
public:
    // The program's settings root.
    static constexpr const char* DefaultRoot = "Software\\JVNO\\Tarvola-Dozave";

    explicit Profile(RegistryStore& store, const QString& rootKey = QString::fromLatin1(DefaultRoot));

    // The profile of this process, over RegistryStore::instance().
    static Profile& instance();
    static void resetInstance();

    QString rootKey() const { return m_root; }
    // The registry it reads and writes; a RegistryStore::Batch over it stores several values
    // of one command under one wait for the lock.
    RegistryStore& store() const { return m_store; }
    void setRootKey(const QString& rootKey) { m_root = rootKey; }

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString()) const;
    // False when the value is missing or not binary.
    bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes) const;

    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes);

    // Removes a whole section (the registry resets).
    bool DeleteSection(const QString& section);

private:
    QString keyOf(const QString& section) const;

    RegistryStore& m_store;
    QString m_root;
};

/*
 * Forwards every profile read and write and the settings batch of FakeFormsEnvironment to the
 * Profile singleton. Tests built on it therefore work against the program's real settings store
 * instead of the fake's own.
 */
#pragma once

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <memory>

// The built-in field definitions with the program's own settings: the profile over the
// registry file, with its batches.
class ProfileFormsEnvironment : public FakeFormsEnvironment {
public:
    int profileInt(const QString& section, const QString& entry, int defaultValue) const override
    {
        // The default passes straight through to Profile, which decides when it applies.
        return Profile::instance().GetProfileInt(section, entry, defaultValue);
    }
    QString profileString(const QString& section, const QString& entry, const QString& defaultValue) const override
    {
        return Profile::instance().GetProfileString(section, entry, defaultValue);
    }
    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        return Profile::instance().WriteProfileInt(section, entry, value);
    }
    bool writeProfileString(const QString& section, const QString& entry, const QString& value) override
    {
        return Profile::instance().WriteProfileString(section, entry, value);
    }
    std::unique_ptr<RegistryStore::Batch> settingsBatch() override
    {
        // The batch is made over the same store that Profile::instance() writes to.
        return std::make_unique<RegistryStore::Batch>(Profile::instance().store());
    }
};

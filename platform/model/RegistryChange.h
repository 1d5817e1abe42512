#pragma once

#include "platform/model/RegistryStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class RegistryKey;

// One change made through the store. Changes are kept until their hive is written, so that
// they can be replayed onto a file that another process changed in the meantime.
struct RegistryChange {
    enum class Kind { CreateKey, SetValue, DeleteValue, DeleteTree };

    Kind kind = Kind::CreateKey;
    QStringList path;  // key names below the hive's root
    QString name;  // the value's name ("" is the default value)
    RegValue value;
    int64_t ticks = 0;  // FILETIME of the change, given to every key it touches
    // Whose change it is: 0 for the batches and writes of the program itself (the start-up's
    // registration), otherwise the clerk's command on one thread, which writes its changes
    // itself and is told of their failure.
    uint64_t owner = 0;

    // Applies the change to a hive and returns a RegStatus code; changed tells whether the
    // tree is different now (setting a value to what it holds changes nothing).
    long applyTo(RegistryKey& root, bool& changed) const;
};

#pragma once

#include <QString>

// The program's string table: numbered texts as the resources give them.
namespace StringTable {

// The text of a string id; empty for an unknown id.
QString load(int id);

}  // namespace StringTable

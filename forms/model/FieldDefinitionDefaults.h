#pragma once

#include "forms/model/FieldDefinitionTable.h"

// The program's built-in field definitions: what a first start, or the editor's
// "Originalwerte für alle Felder", puts into the live tables.
extern const FieldDefinitionsEH1 DefaultFieldDef_EH1;
extern const FieldDefinitionsEH2 DefaultFieldDef_EH2;

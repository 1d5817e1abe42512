#pragma once

#include <QString>

// The printed captions of the Einheitspapier's boxes, as the blank form writes them beside
// their numbers ("Versender/Ausführer" for box 2), for the names a screen reader speaks.
namespace EhBoxCaptions {

// The caption of a box by its mark on the form ("2", "44", "A" for the stamp box A, "D" for
// the box of the office of destination's check); the pieces the form writes on several
// lines joined into one text. Empty for a box without a caption of its own.
QString ofBox(const QString& box);

// The box mark a name of the field list gives ("Seite 1 - Feld 33 A" and "Seite 2 - 33-1 A"
// are box 33, "Seite 1 - Stempel Feld A (2)" is box A); empty when it names none.
QString boxOfFieldName(const QString& fieldName);

}  // namespace EhBoxCaptions

#pragma once

#include <QString>

// The texts of a failed HTTPS request, which the web update dialog shows. They are built into the
// HTTPS module, which links no library of the program.
// Each text is written here once; callers fill its %1 (or %d) placeholders. The const char*
// ones are UTF-8, for exceptions and printf-style formats.
namespace HttpsMessages {

QString answerTooLarge();
QString serverTimedOut();
QString oneSecond();
QString seconds();
QString certificateInvalid();
QString redirectNotFollowed();
QString connectionFailed();

}  // namespace HttpsMessages

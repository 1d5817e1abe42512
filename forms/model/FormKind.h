#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// One entry of a form's settings section, with the value a missing entry reads as.
struct FormSetting {
    const char* entry;
    int defaultValue;

    QString name() const { return QString::fromLatin1(entry); }
};

// One kind of page of a form: how many boxes a page of that kind has in the field store.
struct FormPageKind {
    uint16_t fields;
};

// What sets one kind of form document apart from the other where the two are otherwise
// read, written and set up alike: its file name extension, the signature the writer puts
// first, the settings section its presets and rules read, its two kinds of page, and the
// load problem that a file too large for the kind is reported as.
struct FormKind {
    const char* extension;
    const char* signature;  // the one that is written; the readers know older ones too
    int signatureLength;
    const char* settingsSection;
    FormPageKind firstPage;
    FormPageKind laterPage;
    int tooLargeError;

    QByteArray writtenSignature() const { return QByteArray(signature, signatureLength); }
    QString section() const { return QString::fromLatin1(settingsSection); }
};

// The single administrative document, *.aef.
inline constexpr FormKind EinheitspapierKind{".aef", "KWB-EHForm@2.10", 15, "EHForm_Defaults", {154}, {214}, 21};

// The entries of "EHForm_Defaults" that a new Einheitspapier and the reader of old files use.
namespace EhSettings {
inline constexpr FormSetting Feld14{"Feld14", 4};
inline constexpr FormSetting Anmelder{"Anmelder", 0};
inline constexpr FormSetting ZollNummer2{"ZollNummer2", 0};
inline constexpr FormSetting Feld17{"Feld17", 4};
inline constexpr FormSetting Bundesland2{"Bundesland2", 0};
inline constexpr FormSetting Feld34{"Feld34", 4};
inline constexpr FormSetting Bundesland1{"Bundesland1", 0};
inline constexpr FormSetting AutoDateInStamp{"AutoDateInStamp", 0};
inline constexpr FormSetting AutoFillPositions{"AutoFillPositions", 1};
inline constexpr FormSetting Stamp_A{"Stamp_A", 0};
inline constexpr FormSetting Stamp_C{"Stamp_C", 0};
// The currency symbols that the old files' currency codes 1 and 2 stand for.
inline constexpr char WSymbol0[] = "WSymbol0";
inline constexpr char WSymbol1[] = "WSymbol1";
}  // namespace EhSettings

// The customs value declaration D.V.1, *.fdv.
inline constexpr FormKind Dv1Kind{".fdv", "KWB-DV1Form@3.00", 16, "DV1Form_Defaults", {12}, {61}, 24};

// The entries of "DV1Form_Defaults" that the document reads.
namespace Dv1Settings {
inline constexpr FormSetting Flag_DV1_11a{"Flag_DV1_11a", 0};
}  // namespace Dv1Settings

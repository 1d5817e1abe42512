#pragma once

#include "forms/model/FieldDefinitionTable.h"

#include <QString>
#include <QStringList>

#include <array>

class Profile;

// The presets every new Einheitspapier starts with, as the settings profile keeps them in
// section "EHForm_Defaults": the recipient of box 8, the declarant of box 14, the federal
// states of boxes 17b and 34b, the stamps and the drawing of unused boxes. The check values
// are 0 or 1 here, whatever bit the profile stores them as.
class EhFormPresets {
public:
    static constexpr int AddressLineCount = 4;
    static constexpr int AddressLineLength = 49;
    // The declarant's roles: 0 none, 1-4 the texts of strings 1057-1060.
    static constexpr int RoleCount = 5;
    static constexpr int FirstRoleString = 1057;
    static constexpr int FederalStateCount = 16;
    static constexpr int FirstFederalStateString = 1072;

    std::array<QString, AddressLineCount> Firma;
    QString ZollNummer1;
    QString ZollNummer2;
    int Anmelder = 0;
    int Box8Preset = 0;  // "Feld2" bit 0x04
    int Box8NotOnSheets = 0;  // "Feld2S2" bit 0x01
    int Box14Preset = 0;  // "Feld14" bit 0x04
    int Box17bPreset = 1;  // "Feld17" bit 0x04
    int Box34bPreset = 1;  // "Feld34" bit 0x04
    int AutoFillPositions = 1;
    int Stamp_A = 0;
    int Stamp_C = 0;
    int AutoDateInStamp = 0;
    int ThreeLineInStamp = 1;
    int EH_ShowXX = 1;
    QString Bundesland1 = QStringLiteral("01");  // box 34b
    QString Bundesland2 = QStringLiteral("01");  // box 17b

    static EhFormPresets Read(const Profile& profile);
    // Writes every value; false when any write failed (the others are written all the same).
    bool Write(Profile& profile) const;

    // The address as one text: the four lines joined with CR LF, white space at the end off.
    QString AddressText() const;
    // The first four lines of the address as the edit shows them, each cut to 49 characters.
    void SetAddressLines(const QStringList& lines);

    // The list item of a stored federal state ("01" ... "16"), -1 for any other value.
    static int FederalStateIndex(const QString& stored);
    // The stored text of a list item: "%.2d" of item + 1.
    static QString FederalStateText(int index);

    // Switches the six lines of stamp A (first sheet 3-8, continuation sheets 1-6) and of
    // stamp C (first sheet 80-85) on (0x00) or off (struck out) in all four variants.
    void ApplyStamps(FieldDefinitionsEH1& firstSheet, FieldDefinitionsEH2& sheet) const;
};

/*
 * Reads and writes the Einheitspapier presets in one profile section, turning the box flags from
 * profile bits into 0 or 1 and back. Read falls back to a default for each missing entry. Write
 * stores every field and reports whether all writes succeeded. The other methods convert between
 * the stored forms and what the dialog edits: the address lines, the federal-state numbers and the
 * stamp lines of the field-definition tables.
 */
#include "entry/model/EhFormPresets.h"

#include "platform/model/Profile.h"

namespace {

const QString kSection = QStringLiteral("EHForm_Defaults");
// Feld2, Feld14, Feld17 and Feld34 keep their flag in this bit, Feld2S2 in kSheetsBit; other bits
// are ignored on reading and not written back.
constexpr int kPresetBit = 0x04;
constexpr int kSheetsBit = 0x01;
const QString kLineBreak = QStringLiteral("\r\n");

int readInt(const Profile& profile, const char* entry, int defaultValue)
{
    return profile.GetProfileInt(kSection, QString::fromLatin1(entry), defaultValue);
}

int bitSet(const Profile& profile, const char* entry, int defaultValue, int bit)
{
    // Any stored value with the bit set reads as 1: 0x05 gives 1, 0x03 gives 0.
    return (readInt(profile, entry, defaultValue) & bit) ? 1 : 0;
}

}  // namespace

EhFormPresets EhFormPresets::Read(const Profile& profile)
{
    EhFormPresets presets;
    for (int i = 0; i < AddressLineCount; ++i)
        presets.Firma[std::size_t(i)] = profile.GetProfileString(kSection, QStringLiteral("Firma%1").arg(i + 1));
    presets.ZollNummer1 = profile.GetProfileString(kSection, QStringLiteral("ZollNummer1"));
    presets.ZollNummer2 = profile.GetProfileString(kSection, QStringLiteral("ZollNummer2"));
    presets.Anmelder = readInt(profile, "Anmelder", 0);
    presets.Box8Preset = bitSet(profile, "Feld2", 0, kPresetBit);
    presets.Box8NotOnSheets = bitSet(profile, "Feld2S2", 0, kSheetsBit);
    presets.Box14Preset = bitSet(profile, "Feld14", 0, kPresetBit);
    // These two default to the bit itself, so a profile without the entries presets boxes 17b and
    // 34b (1), as the member defaults do.
    presets.Box17bPreset = bitSet(profile, "Feld17", kPresetBit, kPresetBit);
    presets.Box34bPreset = bitSet(profile, "Feld34", kPresetBit, kPresetBit);
    presets.AutoFillPositions = readInt(profile, "AutoFillPositions", 1);
    presets.Stamp_A = readInt(profile, "Stamp_A", 0);
    presets.Stamp_C = readInt(profile, "Stamp_C", 0);
    presets.AutoDateInStamp = readInt(profile, "AutoDateInStamp", 0);
    presets.ThreeLineInStamp = readInt(profile, "3LineInStamp", 1);
    presets.EH_ShowXX = readInt(profile, "EH_ShowXX", 1);
    presets.Bundesland1 = profile.GetProfileString(kSection, QStringLiteral("Bundesland1"), QStringLiteral("01"));
    presets.Bundesland2 = profile.GetProfileString(kSection, QStringLiteral("Bundesland2"), QStringLiteral("01"));
    return presets;
}

bool EhFormPresets::Write(Profile& profile) const
{
    bool written = true;
    const auto text = [&](const QString& entry, const QString& value) {
        // The write comes before && written so it still runs after an earlier failure; written can
        // only fall from true to false.
        written = profile.WriteProfileString(kSection, entry, value) && written;
    };
    const auto number = [&](const char* entry, int value) {
        written = profile.WriteProfileInt(kSection, QString::fromLatin1(entry), value) && written;
    };
    for (int i = 0; i < AddressLineCount; ++i)
        text(QStringLiteral("Firma%1").arg(i + 1), Firma[std::size_t(i)]);
    text(QStringLiteral("Bundesland2"), Bundesland2);
    text(QStringLiteral("Bundesland1"), Bundesland1);
    number("Anmelder", Anmelder);
    text(QStringLiteral("ZollNummer1"), ZollNummer1);
    text(QStringLiteral("ZollNummer2"), ZollNummer2);
    number("AutoFillPositions", AutoFillPositions);
    number("3LineInStamp", ThreeLineInStamp);
    number("EH_ShowXX", EH_ShowXX);
    number("Feld2", Box8Preset ? kPresetBit : 0);
    number("Feld2S2", Box8NotOnSheets ? kSheetsBit : 0);
    number("Feld14", Box14Preset ? kPresetBit : 0);
    // Only exactly 1 sets the bit here, while boxes 8 and 14 take any non-zero value.
    number("Feld17", Box17bPreset == 1 ? kPresetBit : 0);
    number("Feld34", Box34bPreset == 1 ? kPresetBit : 0);
    number("AutoDateInStamp", AutoDateInStamp);
    number("Stamp_A", Stamp_A ? 1 : 0);
    number("Stamp_C", Stamp_C ? 1 : 0);
    return written;
}

QString EhFormPresets::AddressText() const
{
    // Empty trailing lines leave only CR LF pairs at the end, which the loop trims: lines "A",
    // "B", "", "" give "A\r\nB".
    QString text = Firma[0] + kLineBreak + Firma[1] + kLineBreak + Firma[2] + kLineBreak + Firma[3];
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

void EhFormPresets::SetAddressLines(const QStringList& lines)
{
    // value() yields an empty string past the end of the list, so fewer than four lines clear the
    // rest; lines after the fourth are dropped.
    for (int i = 0; i < AddressLineCount; ++i)
        Firma[std::size_t(i)] = lines.value(i).left(AddressLineLength);
}

int EhFormPresets::FederalStateIndex(const QString& stored)
{
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    // Surrounding spaces are ignored: " 05" gives 4, while "99", "0" or "x" give -1.
    return ok && value >= 1 && value <= FederalStateCount ? value - 1 : -1;
}

QString EhFormPresets::FederalStateText(int index)
{
    // Index 0 gives "01" and 15 gives "16".
    return QString::asprintf("%.2d", index + 1);
}

void EhFormPresets::ApplyStamps(FieldDefinitionsEH1& firstSheet, FieldDefinitionsEH2& sheet) const
{
    // Each value is chosen once and written to every line of its stamp, so a stamp's lines are
    // always switched together.
    const uint8_t stampA = Stamp_A ? 0x00 : FieldDef::FieldStruckOut;
    const uint8_t stampC = Stamp_C ? 0x00 : FieldDef::FieldStruckOut;
    for (int variant = 0; variant < FieldDef::VariantCount; ++variant) {
        for (int field = 3; field <= 8; ++field)
            firstSheet.setEntry(field, variant, stampA);
        for (int field = 1; field <= 6; ++field)
            sheet.setEntry(field, variant, stampA);
        for (int field = 80; field <= 85; ++field)
            firstSheet.setEntry(field, variant, stampC);
    }
}

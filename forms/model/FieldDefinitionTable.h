#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Bits of one field-definition entry.
namespace FieldDef {
constexpr uint8_t FieldNotPrinted = 0x01;  // printing skips the field
constexpr uint8_t FieldNotEditable = 0x02;  // navigation, mouse and presets skip the field
constexpr uint8_t FieldHidden = 0x08;  // the screen does not draw the field's text
constexpr uint8_t FieldStruckOut = 0x0B;  // a box the variant does not use
// Form variants 0737, 0747, 0777, 0779.
constexpr int VariantCount = 4;
}  // namespace FieldDef

// Per field and form variant, whether the field is printed, editable and shown: one byte
// per entry at field * 4 + variant, stored in the registry byte for byte in that order.
template <int Fields>
class FieldDefinitionTable {
public:
    static constexpr int FieldCount = Fields;
    static constexpr int ByteSize = Fields * FieldDef::VariantCount;

    static constexpr bool isValid(int field, int variant)
    {
        return field >= 0 && field < Fields && variant >= 0 && variant < FieldDef::VariantCount;
    }

    // Outside the table (a variant above 3, e.g. an export file) the field counts as
    // printed, editable and shown.
    constexpr uint8_t entry(int field, int variant) const
    {
        return isValid(field, variant) ? m_bytes[indexOf(field, variant)] : uint8_t(0);
    }
    // Ignored outside the table.
    constexpr void setEntry(int field, int variant, uint8_t value)
    {
        if (isValid(field, variant))
            m_bytes[indexOf(field, variant)] = value;
    }
    constexpr bool hasFlag(int field, int variant, uint8_t flag) const { return (entry(field, variant) & flag) != 0; }

    uint8_t* data() { return m_bytes.data(); }
    const uint8_t* data() const { return m_bytes.data(); }
    static constexpr size_t size() { return ByteSize; }

    constexpr bool operator==(const FieldDefinitionTable&) const = default;

private:
    static constexpr size_t indexOf(int field, int variant)
    {
        return size_t(field) * FieldDef::VariantCount + size_t(variant);
    }

    std::array<uint8_t, ByteSize> m_bytes{};
};

// First sheet: field indexes 0-153, 616 bytes.
using FieldDefinitionsEH1 = FieldDefinitionTable<154>;
// Continuation sheets: field indexes 0-213, 856 bytes; one table serves every sheet.
using FieldDefinitionsEH2 = FieldDefinitionTable<214>;

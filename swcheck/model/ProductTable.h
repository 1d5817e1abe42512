#pragma once

#include <QString>

#include <span>

// One product of the family that the installation helper looks for.
struct ProductRow {
    const char* RegistryName;  // its key name below SOFTWARE\<company key>, also its program file's stem
    const char* DocExtension;  // the file type its documents carry
    const char16_t* RowLabel;  // the label of its row in the result dialog
    int DirControlId;  // the row's folder static
    int VersionControlId;  // the row's version static
};

// The products in the order they are searched.
namespace ProductTable {

inline constexpr int Count = 11;

std::span<const ProductRow, Count> rows();

}  // namespace ProductTable

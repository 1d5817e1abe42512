/*
 * Holds the product rows in search order. The two control ids of each row tie it to its folder and
 * version statics in the result dialog, which lays its rows out in an order of its own.
 */
#include "swcheck/model/ProductTable.h"

namespace {

constexpr ProductRow kRows[ProductTable::Count] = {
    {"Tarvola-Export", ".tve", u"Tarvola-Export:", 1000, 1003},
    {"Tarvola-Dozave", ".aef", u"Tarvola-Dozave:", 1020, 1021},
    {"Corvand", ".cvd", u"Corvand:", 1004, 1012},
    {"Brimso", ".brm", u"Brimso:", 1002, 1011},
    {"Jorvel", ".jrv", u"Elvaro:", 1006, 1014},
    {"Lumko_869", ".kq869", u"Galdrin:", 1008, 1016},
    {"FensorForms", ".fnr", u"Fensor:", 1007, 1015},
    {"Hovark", ".hvd", u"Hovark:", 1009, 1017},
    {"Dunesk", ".dn1", u"Dunesk:", 1005, 1013},
    {"Ardelo", ".ard", u"Ardelo:", 1001, 1010},
    {"KWB_Ixo", ".ixo", u"Ixo", 1018, 1019},
};

}  // namespace

std::span<const ProductRow, ProductTable::Count> ProductTable::rows()
{
    return kRows;
}

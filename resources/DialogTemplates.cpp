#include "resources/DialogTemplates.h"

#include <algorithm>
#include <iterator>

namespace {

using C = DialogControl;

// 367: which of the five forms File New creates.
constexpr DialogControl kNewDocument[] = {
    {C::StaticLeft, -1, u"Wählen Sie bitte, welches Formular Sie bearbeiten möchten.", 30, 6, 190, 8},
    {C::OwnerDrawButton, 1008, u"eh", 9, 18, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0737 / 0738 (Bestimmung - Eingang / Einfuhr)", 48, 27, 192, 8},
    {C::OwnerDrawButton, 1009, u"eh", 9, 48, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0747 / 0748 (Bestimmung - Eingang / Einfuhr)", 48, 57, 192, 8},
    {C::OwnerDrawButton, 1016, u"eh", 9, 78, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0777 / 0778 (Vereinfachte Zollanmeldung)", 48, 87, 180, 8},
    {C::OwnerDrawButton, 1010, u"eh", 9, 108, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0779 / 0780 (Bestimmung - Eingang / Einfuhr)", 48, 117, 192, 8},
    {C::OwnerDrawButton, 1011, u"dv1", 9, 138, 32, 25},
    {C::StaticCentre, -1, u"D.V.1", 48, 147, 22, 8},
    {C::PushButton, 2, u"Abbruch", 26, 168, 196, 14},
};

// 345: the form variant of a new Einheitspapier. The radio buttons take the width the
// group box leaves them.
constexpr DialogControl kNewEinheitspapier[] = {
    {C::GroupBox, -1, u" Bitte wählen Sie den gewünschten Formulartyp ", 5, 5, 180, 63},
    {C::AutoRadioButton, 1017, u"0737 / 0738 (Bestimmung - Eingang / Einfuhr)", 15, 20, 165, 10, C::Group},
    {C::AutoRadioButton, 1018, u"0747 / 0748 (Bestimmung - Eingang / Einfuhr)", 15, 30, 165, 10},
    {C::AutoRadioButton, 1019, u"0777 / 0778 (Vereinfachte Zollanmeldung)", 15, 40, 165, 10},
    {C::AutoRadioButton, 1020, u"0779 / 0780 (Bestimmung - Eingang / Einfuhr)", 15, 50, 165, 10},
    {C::DefPushButton, 1, u"OK", 71, 74, 50, 14},
};

// Sorted by id.
constexpr DialogTemplate kTemplates[] = {
    {DialogTemplates::NewEinheitspapier, u"Neues Einheitspapier", {8, u"MS Sans Serif"}, 193, 95,
     kNewEinheitspapier},
    {DialogTemplates::NewDocument, u"Neues Dokument erzeugen", {8, u"Microsoft Sans Serif"}, 249, 189,
     kNewDocument},
};

static_assert(std::is_sorted(std::begin(kTemplates), std::end(kTemplates),
                             [](const DialogTemplate& a, const DialogTemplate& b) { return a.id < b.id; }));

}  // namespace

bool DialogControl::isTabStop() const
{
    switch (kind) {
    case StaticLeft:
    case StaticCentre:
    case StaticRight:
    case Picture:
    case GroupBox:
        return has(TabStop);
    default:
        return !has(NoTabStop);
    }
}

const DialogControl* DialogTemplate::control(int controlId) const
{
    auto it = std::find_if(controls.begin(), controls.end(),
                           [controlId](const DialogControl& c) { return c.id == controlId; });
    return it == controls.end() ? nullptr : &*it;
}

const DialogTemplate* DialogTemplates::find(int id)
{
    auto it = std::lower_bound(std::begin(kTemplates), std::end(kTemplates), id,
                               [](const DialogTemplate& t, int key) { return t.id < key; });
    if (it == std::end(kTemplates) || it->id != id)
        return nullptr;
    return &*it;
}

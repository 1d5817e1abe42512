#pragma once

#include <QString>

#include <span>
#include <string_view>

// The dialog templates: each dialog's caption, font, size and controls, with positions and
// sizes in dialog units, as plain data. The widget layer lays its dialogs out from them.

// One control of a dialog template.
struct DialogControl {
    enum Kind {
        StaticLeft,  // a text, left-aligned, wrapping at blanks
        StaticCentre,  // a text, centred
        StaticRight,  // a text, right-aligned
        Picture,  // an image that the dialog sets at run time
        PushButton,
        DefPushButton,  // the default button (Enter)
        OwnerDrawButton,  // a button that the dialog draws itself (bitmap buttons)
        AutoCheckBox,
        AutoRadioButton,  // checks itself and unchecks the others of its group
        GroupBox,
        Edit,
        ComboBox,  // a drop-down combo box with an edit field, unless DropDownList
        ListBox,
        ListView,  // a report-style list with columns
    };

    // Style bits; the kind gives the rest.
    enum Style : unsigned {
        Group = 0x1,  // starts a group (radio buttons, the arrow-key ring)
        NoTabStop = 0x2,  // left out of the Tab ring (interactive kinds are in it by default)
        TabStop = 0x4,  // put into the Tab ring (statics and group boxes are not by default)
        Disabled = 0x8,
        Hidden = 0x10,
        Multiline = 0x20,  // edit: several lines
        WantReturn = 0x40,  // multi-line edit: Return inserts a line break
        AutoHScroll = 0x80,  // multi-line edit: scrolls sideways instead of wrapping
        ReadOnly = 0x100,  // edit
        Password = 0x200,  // edit
        Number = 0x400,  // edit: digits only
        Uppercase = 0x800,  // edit: typed letters become capitals
        AlignRight = 0x1000,  // edit: right-aligned
        AlignCentre = 0x2000,  // edit: centred
        DropDownList = 0x4000,  // combo box: a list to choose from, no edit field
        Sort = 0x8000,  // combo and list box: items sorted
        NoPrefix = 0x10000,  // static: '&' is shown, not a mnemonic
        VScroll = 0x20000,  // edit, list: a vertical scroll bar
    };

    Kind kind = StaticLeft;
    int id = -1;  // -1 for statics that nobody addresses
    std::u16string_view text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = 0;
    std::span<const std::u16string_view> items = {};  // combo and list box items of the resource

    QString textString() const { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
    bool has(Style bit) const { return (style & bit) != 0; }
    // In the Tab ring: the interactive kinds unless NoTabStop, the others only with TabStop.
    bool isTabStop() const;
};

struct DialogFont {
    int pointSize = 8;
    std::u16string_view faceName = u"MS Sans Serif";

    QString faceString() const { return QString::fromUtf16(faceName.data(), qsizetype(faceName.size())); }
};

struct DialogTemplate {
    int id = 0;
    std::u16string_view caption;
    DialogFont font;
    int cx = 0;  // client size in dialog units
    int cy = 0;
    std::span<const DialogControl> controls;

    QString captionString() const { return QString::fromUtf16(caption.data(), qsizetype(caption.size())); }
    // The first control with this id; null when there is none.
    const DialogControl* control(int controlId) const;
};

namespace DialogTemplates {

inline constexpr int NewDocument = 367;
inline constexpr int NewEinheitspapier = 345;
inline constexpr int Print = 344;
inline constexpr int PrinterFontSize = 376;
inline constexpr int MarginPage = 21114;
inline constexpr int PrintSizeCorrection = 21146;

// The template with this id; null for an unknown id.
const DialogTemplate* find(int id);
// Every template, by ascending id.
std::span<const DialogTemplate> all();

}  // namespace DialogTemplates

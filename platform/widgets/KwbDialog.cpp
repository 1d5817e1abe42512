/*
 * Builds a Qt dialog from a DialogTemplate and gives it the template's dialog API. build turns
 * each DialogControl entry into a widget placed in dialog units, and keeps m_entries and
 * m_controls index-aligned, so lookups by id, label searches and radio-group searches walk both
 * vectors with one index. After creation, linkMnemonics gives mnemonic texts their buddies, then
 * nameControls derives accessible names from nearby texts, column heads and group boxes. At run
 * time DoModal fills the controls through OnInitDialog and runs the modal loop; buttons,
 * accept/reject and Return, Escape and F1 all route through OnCommand. The text helpers convert
 * between the template's "\r\n" line breaks, '&' mnemonics and 0/1/2 check states and the Qt
 * widgets.
 */
#include "platform/widgets/KwbDialog.h"

#include "platform/model/PlatformMessages.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Dynamic property holding the entry's Sort flag, read by createControl and AddString;
// ReplaceControl copies every dynamic property, so a replacement keeps these flags.
constexpr auto kSortedProperty = "kwbSorted";
// Set on labels from the NoPrefix flag; setTextOf then shows their '&' characters literally
// instead of stripping them.
constexpr auto kNoPrefixProperty = "kwbNoPrefix";
// True for labels lower than kTwoLines; fitSingleLine widens only these.
constexpr auto kSingleLineProperty = "kwbSingleLine";
// The control's pixel rectangle as placed from the template; the fit functions always start from
// it, so a shorter text shrinks a widened control back.
constexpr auto kTemplateRectProperty = "kwbTemplateRect";
// Marks multiline edits without WantReturn and drop-down lists; eventFilter turns Return on these
// into pressEnter.
constexpr auto kReturnToDialog = "kwbReturnToDialog";
// Two lines of text take 16 vertical dialog units.
constexpr int kTwoLines = 16;

// Only the three aligned text kinds count; a Picture is also a QLabel but is never chosen as a
// label and never gets a mnemonic buddy.
bool isStatic(const DialogControl& entry)
{
    return entry.kind == DialogControl::StaticLeft || entry.kind == DialogControl::StaticCentre ||
           entry.kind == DialogControl::StaticRight;
}

// True when the text has a mnemonic mark ('&' before anything but another '&').
bool hasMnemonic(const QString& text)
{
    // Stops one character early, so a trailing lone '&' is no mnemonic; "&&" skips both
    // characters. Example: "A&&B" gives false, "&Datei" gives true.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return true;
            ++i;
        }
    }
    return false;
}

// The text as shown when no control takes the mnemonic: "&&" is one '&', a single '&' goes.
QString withoutMnemonics(const QString& text)
{
    // Example: "Save && &Close" becomes "Save & Close": at the first '&' of "&&" the index skips
    // to the second and appends it, while "&C" drops the '&'. A trailing '&' is dropped.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown.append(text[i]);
    }
    return shown;
}

// Unchecks even the checked button of an exclusive group, which Qt refuses otherwise.
void setButtonChecked(QAbstractButton* button, bool checked)
{
    // An exclusive group keeps one button checked, so exclusivity is lifted briefly; this lets
    // checkRadio leave a whole group unchecked, which checkedRadio reports as -1.
    QButtonGroup* group = button->group();
    if (!checked && group && group->exclusive() && button->isChecked()) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

// Linear scan to just past the last item that compares case-insensitively less or equal, so equal
// items keep their insertion order. Example: ["apple", "Cherry"] with "banana" gives 1.
int sortedInsertPosition(const QStringList& items, const QString& text)
{
    qsizetype pos = 0;
    while (pos < items.size() && items[pos].compare(text, Qt::CaseInsensitive) <= 0)
        ++pos;
    return int(pos);
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Multiline entries become a QPlainTextEdit, all others a QLineEdit; Tab moves focus instead of
// inserting a tab, and AutoHScroll turns wrapping off.
QWidget* createEdit(const DialogControl& entry, QWidget* parent)
{
    if (entry.has(DialogControl::Multiline)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(entry.has(DialogControl::AutoHScroll) ? QPlainTextEdit::NoWrap
                                                                    : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(entry.has(DialogControl::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(entry.has(DialogControl::ReadOnly));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    // The text starts right inside the frame, as in the platform's edits: the style's own
    // two-pixel margin, with the wider stand-in font, would scroll a text that fills a narrow
    // template edit (eight digits in 34 dialog units) and hide its first character.
    edit->setTextMargins(-2, 0, -2, 0);
    edit->setReadOnly(entry.has(DialogControl::ReadOnly));
    if (entry.has(DialogControl::Password))
        edit->setEchoMode(QLineEdit::Password);
    if (entry.has(DialogControl::AlignRight))
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (entry.has(DialogControl::AlignCentre))
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (entry.has(DialogControl::Number))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (entry.has(DialogControl::Uppercase)) {
        // textEdited fires only for user edits, not for setText, so the setText below does not
        // re-enter; the cursor is restored because setText moves it to the end.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text)
                return;
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        });
    }
    return edit;
}

// Plain text format keeps '<' and similar characters from being read as rich text. Example: a text
// with cy 8 is single-line and may be widened by fitSingleLine; one with cy 24 wraps within its
// box.
QWidget* createLabel(const DialogControl& entry, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (entry.kind == DialogControl::StaticCentre)
        horizontal = Qt::AlignHCenter;
    else if (entry.kind == DialogControl::StaticRight)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    const bool singleLine = entry.kind != DialogControl::Picture && entry.cy < kTwoLines;
    label->setWordWrap(entry.kind != DialogControl::Picture && !singleLine);
    label->setProperty(kSingleLineProperty, singleLine);
    label->setProperty(kNoPrefixProperty, entry.has(DialogControl::NoPrefix));
    return label;
}

// The stand-in font runs a few percent wider than the Windows dialog fonts, so a one-line
// text may need more than its box: it then takes the room it needs towards its open side
// (right of a left-aligned text, both sides of a centred one), within the dialog.
void fitSingleLine(QLabel* label)
{
    // Multi-line and unparented labels keep their geometry as placed.
    if (!label->property(kSingleLineProperty).toBool() || !label->parentWidget())
        return;
    const QRect box = label->property(kTemplateRectProperty).toRect();
    // A label with a buddy keeps its '&' marks, which QLabel hides when drawing, so the width is
    // measured on the shown text; labels without a buddy were already stripped by setTextOf.
    const QString shown = label->buddy() ? withoutMnemonics(label->text()) : label->text();
    const int needed = label->fontMetrics().horizontalAdvance(shown) + 1;
    const int dialogWidth = label->parentWidget()->width();
    QRect rect = box;
    if (needed > box.width()) {
        const int extra = needed - box.width();
        const Qt::Alignment alignment = label->alignment() & Qt::AlignHorizontal_Mask;
        // Right-aligned text grows to the left, never past x 0; left-aligned text grows to the
        // right, never past the dialog's last column and never shorter than the template box.
        if (alignment == Qt::AlignRight)
            rect.setLeft(std::max(0, box.left() - extra));
        else if (alignment == Qt::AlignHCenter) {
            // An odd extra pixel goes to the side that keeps the box's whole-pixel centre.
            int left = extra / 2;
            int right = extra - left;
            if ((box.left() + box.right()) % 2 != 0)
                std::swap(left, right);
            // Each side is clamped: the left never past x 0, the right never past the dialog's
            // last pixel column.
            rect.adjust(-std::min(left, box.left()), 0, std::min(right, dialogWidth - box.right() - 1), 0);
        } else
            rect.setRight(std::max(box.right(), std::min(box.left() + needed - 1, dialogWidth - 1)));
    }
    label->setGeometry(rect);
}

// A check box or radio button whose text does not fit its box (the same wider stand-in
// font) takes the room it needs to the right, within the dialog, so its text is not cut.
void fitIndicatorButton(QAbstractButton* button)
{
    // Push buttons keep their template size; only indicator buttons are widened.
    if ((!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) || !button->parentWidget())
        return;
    const QRect box = button->property(kTemplateRectProperty).toRect();
    // The template rect is empty when setTextOf runs before placeControl has stored it;
    // placeControl fits the button again afterwards.
    if (box.isEmpty())
        return;
    // sizeHint includes the indicator and its spacing, not only the text.
    const int needed = button->sizeHint().width();
    QRect rect = box;
    if (needed > box.width())
        rect.setRight(std::max(box.right(), std::min(box.left() + needed - 1, button->parentWidget()->width() - 1)));
    button->setGeometry(rect);
}

}  // namespace

// A missing template is warned about and replaced by an empty one with only the id, giving a
// dialog without controls, where control(id) returns nullptr.
KwbDialog::KwbDialog(int templateId, QWidget* parent) : QDialog(parent)
{
    if (const DialogTemplate* found = DialogTemplates::find(templateId)) {
        build(*found);
        return;
    }
    qWarning("Dialogvorlage %d fehlt", templateId);
    DialogTemplate empty;
    empty.id = templateId;
    build(empty);
}

KwbDialog::KwbDialog(const DialogTemplate& dialogTemplate, QWidget* parent) : QDialog(parent)
{
    build(dialogTemplate);
}

KwbDialog::~KwbDialog() = default;

void KwbDialog::build(const DialogTemplate& dialogTemplate)
{
    m_templateId = dialogTemplate.id;
    // setWindowTitle here triggers changeEvent before m_templateSize is set; its empty-size guard
    // keeps fitTitle from running too early.
    setWindowTitle(dialogTemplate.captionString());
    // The template font must be set before DialogUnits is built from it, since every placement
    // converts dialog units with these metrics.
    const QFont font = DialogUnits::dialogFont(dialogTemplate.font);
    setFont(font);
    m_units = DialogUnits(font);
    m_templateSize = m_units.toPixels(dialogTemplate.cx, dialogTemplate.cy);
    fitTitle();

    // A new QButtonGroup starts at each Group flag and stays current across non-radio controls
    // until the next one. Auto-exclusivity is turned off because Qt would make every radio button
    // with the same parent, here the whole dialog, exclude the others.
    QButtonGroup* radios = nullptr;
    for (const DialogControl& entry : dialogTemplate.controls) {
        if (entry.has(DialogControl::Group))
            radios = nullptr;  // auto radio buttons uncheck each other up to the next group start
        QWidget* widget = createControl(entry);
        // Both vectors grow together, so index i always names the same control in each.
        m_entries.push_back(entry);
        m_controls.push_back(widget);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (!radios)
                radios = new QButtonGroup(this);
            radio->setAutoExclusive(false);
            radios->addButton(radio);
        }
    }
    // Buddies must exist before naming: labelIndexOf takes a label whose buddy is the control
    // first, and setTextOf keeps '&' only on labels with a buddy.
    linkMnemonics();
    nameControls();
}

namespace {
// A text further above a control than about two lines of the dialog font labels something else.
constexpr int kLabelAboveReach = 16;
// A closed combo box in dialog units: one line, whatever its open list takes.
constexpr int kClosedComboHeight = 14;
}  // namespace

// Names only picture buttons, edits, combo boxes, lists and list views, and keeps any accessible
// name already set. Sources in order: the control's label, the column head above, then labelOf's
// group caption or window title. A picture button uses only a text to its right and stays unnamed
// without one; that text gets the button as its buddy if it has none.
void KwbDialog::nameControls()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const DialogControl::Kind kind = m_entries[i].kind;
        const bool pictureButton = kind == DialogControl::OwnerDrawButton;
        if (!pictureButton && kind != DialogControl::Edit && kind != DialogControl::ComboBox &&
            kind != DialogControl::ListBox && kind != DialogControl::ListView)
            continue;
        if (!m_controls[i]->accessibleName().isEmpty())
            continue;
        // A picture button's text is a resource name; the text beside it says what it does.
        const std::optional<size_t> label = labelIndexOf(i, pictureButton);
        if (pictureButton && !label)
            continue;
        QString name = label ? withoutMnemonics(m_entries[*label].textString()).trimmed() : QString();
        // A cell of a table without a label of its own is one of its column's, headed above.
        if (name.isEmpty() && !pictureButton)
            name = columnHeadOf(i);
        m_controls[i]->setAccessibleName(name.isEmpty() ? labelOf(i) : name);
        if (label && pictureButton) {
            auto* text = static_cast<QLabel*>(m_controls[*label]);
            if (!text->buddy())
                text->setBuddy(m_controls[i]);
        }
    }
    // Runs last, on the finished names, to tell equal ones apart.
    distinguishSharedNames();
}

namespace {

bool sameRow(const DialogControl& a, const DialogControl& b)
{
    // Vertical ranges overlap; touching edges do not count.
    return a.y < b.y + b.cy && b.y < a.y + a.cy;
}

bool sameColumn(const DialogControl& a, const DialogControl& b)
{
    // Exact same x and width in dialog units.
    return a.x == b.x && a.cx == b.cx;
}

}  // namespace

// Walks back in template order to the nearest earlier control of the same kind, x and width lying
// higher up; it returns that cell's name if it has a label of its own, else continues upward from
// it. Empty if none is found.
QString KwbDialog::columnHeadOf(size_t index) const
{
    const DialogControl& cell = m_entries[index];
    for (size_t i = index; i-- > 0;) {
        const DialogControl& above = m_entries[i];
        if (above.kind == cell.kind && above.x == cell.x && above.cx == cell.cx && above.y < cell.y)
            return labelIndexOf(i, false) ? m_controls[i]->accessibleName() : columnHeadOf(i);
    }
    return {};
}

// Edits and lists without an accessible name give an empty string and so never join a group of
// shared names.
QString KwbDialog::spokenName(size_t index) const
{
    QWidget* control = m_controls[index];
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return withoutMnemonics(button->text()).trimmed();
    return {};
}

// Controls that would be read out alike get told apart: side by side in one row under one
// label they are the parts of one box (the five parts of a commodity code), one below the
// other in a column of a table the lines of it; elsewhere each says what its row is about.
void KwbDialog::distinguishSharedNames()
{
    // Groups are collected in order of first occurrence; members of an earlier group are marked
    // done and never regrouped.
    std::vector<size_t> interactive;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!isStatic(m_entries[i]) && m_entries[i].kind != DialogControl::GroupBox && !spokenName(i).isEmpty())
            interactive.push_back(i);
    }
    std::vector<bool> done(interactive.size(), false);
    for (size_t a = 0; a < interactive.size(); ++a) {
        if (done[a])
            continue;
        const QString name = spokenName(interactive[a]);
        std::vector<size_t> group{interactive[a]};
        for (size_t b = a + 1; b < interactive.size(); ++b) {
            if (!done[b] && spokenName(interactive[b]) == name) {
                group.push_back(interactive[b]);
                done[b] = true;
            }
        }
        if (group.size() < 2)
            continue;
        // In group boxes of their own, each is the one of its group ("Feld 8: Empfänger").
        QStringList captions;
        for (size_t i : group) {
            const QString caption = groupCaptionOf(i);
            if (!caption.isEmpty() && !captions.contains(caption))
                captions.append(caption);
        }
        // Applies only when every member lies in a differently captioned group box, so captions[k]
        // belongs to group[k].
        if (captions.size() == qsizetype(group.size())) {
            for (size_t k = 0; k < group.size(); ++k)
                m_controls[group[k]]->setAccessibleName(QStringLiteral("%1, %2").arg(captions.at(k), name));
            continue;
        }
        const DialogControl& first = m_entries[group.front()];
        // All in one column: each gets the row-name message with the shared name and its 1-based
        // place in template order.
        if (std::all_of(group.begin(), group.end(), [&](size_t i) { return sameColumn(m_entries[i], first); })) {
            for (size_t k = 0; k < group.size(); ++k)
                m_controls[group[k]]->setAccessibleName(PlatformMessages::accessibleRowName().arg(name).arg(k + 1));
            continue;
        }
        // The rows of the group: several in one row are the parts of one box.
        std::vector<std::vector<size_t>> rows;
        for (size_t i : group) {
            auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<size_t>& r) {
                return sameRow(m_entries[r.front()], m_entries[i]);
            });
            if (row == rows.end())
                rows.push_back({i});
            else
                row->push_back(i);
        }
        // Rows are clustered by overlap with each row's first member. Example: A and B side by
        // side get part names 1 and 2; lone C and D each get a topic, or 1 and 2 when the topic is
        // empty or shared. A single lone row keeps the plain name.
        const size_t alone =
            size_t(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.size() == 1; }));
        size_t count = 0;
        for (const std::vector<size_t>& row : rows) {
            if (row.size() > 1) {
                for (size_t k = 0; k < row.size(); ++k)
                    m_controls[row[k]]->setAccessibleName(PlatformMessages::accessiblePartName().arg(name).arg(k + 1));
            } else if (alone > 1) {
                // Each says what its row is about, or its place among the others.
                ++count;
                const QString topic = rowTopic(row.front(), name);
                const bool shared = std::any_of(group.begin(), group.end(), [&](size_t other) {
                    return other != row.front() && rowTopic(other, name) == topic;
                });
                m_controls[row.front()]->setAccessibleName(
                    QStringLiteral("%1, %2").arg(name, topic.isEmpty() || shared ? QString::number(count) : topic));
            }
        }
    }
}

// What a row of the dialog is about: the first other control of the row with a name of its
// own (the edit whose file a button picks); empty without one.
QString KwbDialog::rowTopic(size_t index, const QString& name) const
{
    // Scans in template order, skipping texts, group boxes and controls that share the name being
    // resolved, so a sibling of the group never serves as the topic.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (i == index || isStatic(m_entries[i]) || m_entries[i].kind == DialogControl::GroupBox ||
            !sameRow(m_entries[i], m_entries[index]))
            continue;
        const QString other = spokenName(i);
        if (!other.isEmpty() && other != name)
            return other;
    }
    return {};
}

// Fallback chain: label text, then caption of the enclosing group box, then the window title;
// never empty while the dialog has a title.
QString KwbDialog::labelOf(size_t index) const
{
    if (const std::optional<size_t> label = labelIndexOf(index, false))
        return withoutMnemonics(m_entries[*label].textString()).trimmed();
    const QString group = groupCaptionOf(index);
    return group.isEmpty() ? windowTitle() : group;
}

// Works in template dialog units, not pixel geometry; the first captioned group box in template
// order that wholly contains the control wins.
QString KwbDialog::groupCaptionOf(size_t index) const
{
    const DialogControl& control = m_entries[index];
    // A combo box's template height is that of its open list; closed it is one line.
    const int height = control.kind == DialogControl::ComboBox ? std::min(control.cy, kClosedComboHeight) : control.cy;
    const QRect box(control.x, control.y, control.cx, height);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const DialogControl& entry = m_entries[i];
        if (entry.kind == DialogControl::GroupBox && !entry.textString().trimmed().isEmpty() &&
            QRect(entry.x, entry.y, entry.cx, entry.cy).contains(box))
            return withoutMnemonics(entry.textString()).trimmed();
    }
    return {};
}

// The label a sighted clerk reads for a control: the text whose mnemonic leads to it, else
// the nearest text on its left in the same row, else the nearest one above it over the same
// columns. Without one, labelOf takes the caption of the group box around it, else the
// dialog's caption. A picture button is labelled by the text on its right in its row.
std::optional<size_t> KwbDialog::labelIndexOf(size_t index, bool textOnTheRight) const
{
    // Uses template rectangles, so labels widened by fitSingleLine change nothing here; QRect's
    // right() and bottom() are the last covered unit.
    const DialogControl& control = m_entries[index];
    const QRect box(control.x, control.y, control.cx, control.cy);
    std::optional<size_t> left;
    std::optional<size_t> right;
    std::optional<size_t> above;
    int leftDistance = 0;
    int rightDistance = 0;
    int aboveDistance = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const DialogControl& entry = m_entries[i];
        if (!isStatic(entry) || entry.textString().trimmed().isEmpty())
            continue;
        // A mnemonic buddy wins at once, before any geometry; the static_cast relies on texts
        // having been created as QLabels.
        if (static_cast<const QLabel*>(m_controls[i])->buddy() == m_controls[index])
            return i;
        const QRect text(entry.x, entry.y, entry.cx, entry.cy);
        const bool sameRow = text.top() < box.bottom() && box.top() < text.bottom();
        const bool sameColumns = text.left() < box.right() && box.left() < text.right();
        // The else-if chain means a text in the same row is never taken as the one above. A left
        // text may overlap the box, making its distance negative; on equal distances the earlier
        // entry stays.
        if (sameRow && text.left() < box.left()) {
            const int distance = box.left() - text.right();
            if (!left || distance < leftDistance) {
                left = i;
                leftDistance = distance;
            }
        } else if (sameRow && text.left() > box.right()) {
            const int distance = text.left() - box.right();
            if (!right || distance < rightDistance) {
                right = i;
                rightDistance = distance;
            }
        } else if (sameColumns && text.top() < box.top() && box.top() - text.bottom() <= kLabelAboveReach) {
            const int distance = box.top() - text.bottom();
            if (!above || distance < aboveDistance) {
                above = i;
                aboveDistance = distance;
            }
        }
    }
    if (textOnTheRight)
        return right;
    return left ? left : above;
}

QWidget* KwbDialog::createControl(const DialogControl& entry)
{
    // The switch covers every kind handled; objectName carries the numeric id for lookup by name.
    QWidget* widget = nullptr;
    switch (entry.kind) {
    case DialogControl::StaticLeft:
    case DialogControl::StaticCentre:
    case DialogControl::StaticRight:
    case DialogControl::Picture: widget = createLabel(entry, this); break;
    case DialogControl::PushButton:
    case DialogControl::DefPushButton: {
        auto* button = new QPushButton(entry.textString(), this);
        button->setDefault(entry.kind == DialogControl::DefPushButton);
        widget = button;
        break;
    }
    case DialogControl::OwnerDrawButton:
        widget = new BitmapButton(this);
        static_cast<BitmapButton*>(widget)->setText(entry.textString());
        break;
    case DialogControl::AutoCheckBox: widget = new QCheckBox(entry.textString(), this); break;
    case DialogControl::AutoRadioButton: widget = new QRadioButton(entry.textString(), this); break;
    case DialogControl::GroupBox: widget = new QGroupBox(entry.textString(), this); break;
    case DialogControl::Edit:
        widget = createEdit(entry, this);
        if (entry.has(DialogControl::Multiline) && !entry.has(DialogControl::WantReturn)) {
            widget->setProperty(kReturnToDialog, true);
            widget->installEventFilter(this);  // Return goes to the dialog, as on Windows
        }
        break;
    case DialogControl::ComboBox: {
        auto* combo = new QComboBox(this);
        // DropDownList gives a fixed list, every other combo is editable; NoInsert stops Return
        // from adding the typed text as an item.
        combo->setEditable(!entry.has(DialogControl::DropDownList));
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Some platform themes (GTK's) open a drop-down list on Return; in a dialog Return
        // presses the default button, as on Windows.
        if (entry.has(DialogControl::DropDownList)) {
            combo->setProperty(kReturnToDialog, true);
            combo->installEventFilter(this);
        }
        widget = combo;
        break;
    }
    case DialogControl::ListBox: widget = new QListWidget(this); break;
    case DialogControl::ListView: {
        auto* view = new QTreeWidget(this);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        widget = view;
        break;
    }
    }
    widget->setObjectName(QString::number(entry.id));
    widget->setProperty(kSortedProperty, entry.has(DialogControl::Sort));
    // Tab stops take Tab and click focus; other focusable controls only click focus, so Tab skips
    // them; labels keep NoFocus.
    if (entry.isTabStop())
        widget->setFocusPolicy(Qt::StrongFocus);
    else if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    widget->setEnabled(!entry.has(DialogControl::Disabled));
    widget->setHidden(entry.has(DialogControl::Hidden));
    // Texts get their text later in linkMnemonics, once it is known whether a buddy keeps their
    // '&' marks.
    if (!isStatic(entry))
        setTextOf(widget, entry.textString());
    placeControl(widget, entry);
    connectCommand(widget, entry);
    // Template items follow the same sorted insertion as AddString.
    for (std::u16string_view item : entry.items) {
        const QString text = QString::fromUtf16(item.data(), qsizetype(item.size()));
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->insertItem(combo->property(kSortedProperty).toBool() ? sortedInsertPosition(itemTexts(combo), text)
                                                                        : combo->count(),
                              text);
        else if (auto* list = qobject_cast<QListWidget*>(widget))
            list->insertItem(list->property(kSortedProperty).toBool() ? sortedInsertPosition(itemTexts(list), text)
                                                                      : list->count(),
                             text);
    }
    return widget;
}

void KwbDialog::placeControl(QWidget* widget, const DialogControl& entry)
{
    // The stored rect is the one after the combo height change, so later fits start from the
    // closed height.
    QRect rect = m_units.toPixels(entry.x, entry.y, entry.cx, entry.cy);
    // A combo box's height in the template is that of its open list; closed it is as high
    // as its font needs.
    if (entry.kind == DialogControl::ComboBox)
        rect.setHeight(widget->sizeHint().height());
    widget->setGeometry(rect);
    widget->setProperty(kTemplateRectProperty, rect);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        fitIndicatorButton(button);
}

void KwbDialog::connectCommand(QWidget* widget, const DialogControl& entry)
{
    // Every button kind, including check boxes, radio buttons and picture buttons, reports clicks
    // as OnCommand with its entry id.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button)
        return;
    const int id = entry.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
}

QWidget* KwbDialog::ReplaceControl(int id, QWidget* replacement)
{
    // An unknown id deletes the replacement and returns nullptr, so the caller gives up the widget
    // either way.
    size_t at = 0;
    while (at < m_entries.size() && m_entries[at].id != id)
        ++at;
    if (at == m_entries.size()) {
        delete replacement;
        return nullptr;
    }
    QWidget* old = m_controls[at];
    replacement->setParent(this);
    replacement->setObjectName(old->objectName());
    // Copying every dynamic property carries the sort, return and template-rect flags, and with
    // the return flag the event filter is installed again.
    for (const QByteArray& name : old->dynamicPropertyNames())
        replacement->setProperty(name.constData(), old->property(name.constData()));
    if (replacement->property(kReturnToDialog).toBool())
        replacement->installEventFilter(this);
    replacement->setGeometry(old->geometry());
    replacement->setFocusPolicy(old->focusPolicy());
    replacement->setEnabled(old->isEnabled());
    replacement->setHidden(old->isHidden());
    replacement->setToolTip(old->toolTip());
    if (replacement->accessibleName().isEmpty())
        replacement->setAccessibleName(old->accessibleName());
    // Placed under the old control and after it in the Tab order; deleting the old one then closes
    // the chain over the gap.
    replacement->stackUnder(old);
    // Right after the old control in the Tab ring, which then closes over the gap.
    QWidget::setTabOrder(old, replacement);
    // Labels pointing at the old control now point at the replacement, so their mnemonics still
    // reach it. No clicked connection is made here.
    for (QWidget* control : m_controls) {
        if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy() == old)
            label->setBuddy(replacement);
    }
    m_controls[at] = replacement;
    delete old;
    return replacement;
}

void KwbDialog::linkMnemonics()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!isStatic(m_entries[i]))
            continue;
        auto* label = static_cast<QLabel*>(m_controls[i]);
        const QString text = m_entries[i].textString();
        // Without a mnemonic, or with NoPrefix, no buddy is set; setTextOf then shows '&'
        // literally or strips it.
        if (m_entries[i].has(DialogControl::NoPrefix) || !hasMnemonic(text)) {
            setTextOf(label, text);
            continue;
        }
        // The mnemonic of a text moves the focus to the next control of the Tab ring.
        for (size_t j = i + 1; j < m_entries.size(); ++j) {
            if (m_entries[j].isTabStop() && !isStatic(m_entries[j])) {
                label->setBuddy(m_controls[j]);
                break;
            }
        }
        setTextOf(label, text);
    }
}

int KwbDialog::DoModal()
{
    // m_ended is reset so an EndDialog call from OnInitDialog can be detected and the modal loop
    // skipped.
    m_ended = false;
    int& hostContext = DialogHost::current().helpContextId();
    const int saved = hostContext;
    // While running, SetHelpContext writes through this pointer into the host's live help context;
    // the saved value is restored after the loop.
    m_runningHelpContext = &hostContext;
    if (m_helpContext != 0)
        hostContext = m_helpContext;
    // A false return from OnInitDialog leaves the focus where the override put it.
    if (OnInitDialog())
        focusFirstTabStop();
    const int result = m_ended ? this->result() : ModalRunner::run(*this);
    m_runningHelpContext = nullptr;
    if (m_helpContext != 0)
        hostContext = saved;
    return result;
}

void KwbDialog::EndDialog(int result)
{
    // Marks the end for DoModal, since done() before the loop starts would otherwise be followed
    // by an open modal loop.
    m_ended = true;
    done(result);
}

bool KwbDialog::UpdateData(bool saveAndValidate)
{
    // false fills the controls from member data, true reads them back; DoDataExchange throws
    // Failure to abort, and other exceptions pass through.
    DataExchange dx(*this, saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const DataExchange::Failure&) {
        return false;
    }
    return true;
}

QRect KwbDialog::MapDialogRect(const QRect& dialogUnits) const
{
    // Converts with this dialog's font metrics, as used when placing the template controls.
    return m_units.toPixels(dialogUnits.x(), dialogUnits.y(), dialogUnits.width(), dialogUnits.height());
}

// With duplicate ids the first entry in template order wins; an unknown id gives nullptr.
QWidget* KwbDialog::control(int id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id)
            return m_controls[i];
    }
    return nullptr;
}

// Collects the radio buttons from the firstId entry up to the next entry with the Group flag; the
// first entry's own Group flag is ignored. An unknown firstId gives an empty group.
std::vector<QAbstractButton*> KwbDialog::radioGroup(int firstId) const
{
    std::vector<QAbstractButton*> group;
    size_t i = 0;
    while (i < m_entries.size() && m_entries[i].id != firstId)
        ++i;
    for (size_t j = i; j < m_entries.size(); ++j) {
        if (j > i && m_entries[j].has(DialogControl::Group))
            break;
        if (m_entries[j].kind == DialogControl::AutoRadioButton)
            group.push_back(static_cast<QAbstractButton*>(m_controls[j]));
    }
    return group;
}

void KwbDialog::checkRadio(int firstId, int index)
{
    // Checks only the button at index and unchecks every other; -1 or an index past the end leaves
    // the whole group unchecked.
    const std::vector<QAbstractButton*> group = radioGroup(firstId);
    for (size_t i = 0; i < group.size(); ++i)
        setButtonChecked(group[i], int(i) == index);
}

int KwbDialog::checkedRadio(int firstId) const
{
    const std::vector<QAbstractButton*> group = radioGroup(firstId);
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i]->isChecked())
            return int(i);
    }
    return -1;
}

QString KwbDialog::GetDlgItemText(int id) const
{
    return textOf(control(id));
}

// Returns the lines as wrapped on screen at the edit's current width: each laid-out line of a
// block becomes one entry. Only multiline edits answer; any other id gives an empty list.
QStringList KwbDialog::GetEditLines(int id) const
{
    QStringList lines;
    const auto* edit = control<QPlainTextEdit>(id);
    if (!edit)
        return lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() <= 1) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void KwbDialog::SetDlgItemText(int id, const QString& text)
{
    setTextOf(control(id), text);
}

// 0 unchecked, 1 checked, 2 partly checked; anything not a button, or an unknown id, reads as 0.
int KwbDialog::IsDlgButtonChecked(int id) const
{
    if (auto* check = control<QCheckBox>(id))
        return check->checkState() == Qt::PartiallyChecked ? 2 : (check->isChecked() ? 1 : 0);
    if (auto* button = control<QAbstractButton>(id))
        return button->isChecked() ? 1 : 0;
    return 0;
}

// State 2 turns on tristate for good; any other nonzero value checks. Non-check-box buttons treat
// every nonzero value, 2 included, as checked.
void KwbDialog::CheckDlgButton(int id, int check)
{
    if (auto* box = control<QCheckBox>(id)) {
        if (check == 2)
            box->setTristate(true);
        box->setCheckState(check == 2 ? Qt::PartiallyChecked : (check ? Qt::Checked : Qt::Unchecked));
    } else if (auto* button = control<QAbstractButton>(id)) {
        setButtonChecked(button, check != 0);
    }
}

// Returns the index where the text went, or -1 when the id is no combo box or list. Example:
// sorted ["a", "c"] with "b" inserts at 1 and returns 1.
int KwbDialog::AddString(int id, const QString& text)
{
    if (auto* combo = control<QComboBox>(id)) {
        const int pos =
            combo->property(kSortedProperty).toBool() ? sortedInsertPosition(itemTexts(combo), text) : combo->count();
        combo->insertItem(pos, text);
        return pos;
    }
    if (auto* list = control<QListWidget>(id)) {
        const int pos =
            list->property(kSortedProperty).toBool() ? sortedInsertPosition(itemTexts(list), text) : list->count();
        list->insertItem(pos, text);
        return pos;
    }
    return -1;
}

// A null or unknown widget gives an empty string; multiline text comes back with "\r\n" breaks,
// which setTextOf turns back into "\n".
QString KwbDialog::textOf(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return QString();
}

void KwbDialog::setTextOf(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        QString plain = text;
        edit->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A drop-down list ignores set text, since it can only show its items.
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        fitIndicatorButton(button);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // QLabel draws a buddy's '&' as a mnemonic underline and shows '&' literally without one,
        // so only unmarked texts without a buddy are stripped.
        const bool literal = label->buddy() || label->property(kNoPrefixProperty).toBool();
        label->setText(literal ? text : withoutMnemonics(text));
        fitSingleLine(label);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

// Zero never overwrites the host's running context; a nonzero value takes effect at once while the
// dialog runs.
void KwbDialog::SetHelpContext(int contextId)
{
    m_helpContext = contextId;
    if (m_runningHelpContext && contextId != 0)
        *m_runningHelpContext = contextId;
}

void KwbDialog::AddToolTip(int controlId, int stringId)
{
    AddToolTip(controlId, StringTable::load(stringId));
}

// An unknown control id is warned about and nothing is stored; otherwise the text is set on the
// widget and kept for toolTipText.
void KwbDialog::AddToolTip(int controlId, const QString& text)
{
    QWidget* widget = control(controlId);
    if (!widget) {
        qWarning("Dialog %d: kein Steuerelement %d für den Tooltip", m_templateId, controlId);
        return;
    }
    widget->setToolTip(text);
    m_toolTips.insert(controlId, text);
}

void KwbDialog::AddToolTip(int controlId, const QString& german, const QString& english)
{
    AddToolTip(controlId, DialogHost::languageText(german, english));
}

QString KwbDialog::toolTipText(int controlId) const
{
    return m_toolTips.value(controlId);
}

// QDialog's own accept and reject paths, including Escape and the close button, go through
// OnCommand like the buttons; done() in EndDialog calls neither, so there is no loop.
void KwbDialog::accept()
{
    OnCommand(IdOk);
}

void KwbDialog::reject()
{
    OnCommand(IdCancel);
}

void KwbDialog::DoDataExchange(DataExchange&) {}

// Fills the controls from data; returning true lets DoModal focus the first tab stop.
bool KwbDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

// The dialog stays open when saving or validation fails.
void KwbDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IdOk);
}

void KwbDialog::OnCancel()
{
    EndDialog(IdCancel);
}

// Returns whether the id was handled, so an override can handle other ids after calling this.
bool KwbDialog::OnCommand(int id)
{
    switch (id) {
    case IdOk: OnOK(); return true;
    case IdCancel: OnCancel(); return true;
    case IdHelp: DialogHost::current().showGeneralHelp(); return true;
    default: return false;
    }
}

// First enabled, not hidden tab stop in template order; isHidden checks only the control's own
// flag.
void KwbDialog::focusFirstTabStop()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        QWidget* widget = m_controls[i];
        if (!m_entries[i].isTabStop() || !widget->isEnabled() || widget->isHidden())
            continue;
        // In a radio group the checked button takes the focus.
        if (m_entries[i].kind == DialogControl::AutoRadioButton) {
            if (auto* group = static_cast<QAbstractButton*>(widget)->group(); group && group->checkedButton())
                widget = group->checkedButton();
        }
        widget->setFocus(Qt::OtherFocusReason);
        return;
    }
}

QAbstractButton* KwbDialog::defaultButton() const
{
    for (QWidget* widget : m_controls) {
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isDefault())
            return button;
    }
    return nullptr;
}

// Order: a focused enabled push button is clicked; else the default button, and a disabled one
// ends the search; else IdOk, unless an IdOk control exists and is disabled.
void KwbDialog::pressEnter()
{
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (QAbstractButton* button = defaultButton()) {
        if (button->isEnabled())
            button->click();
        return;
    }
    // Without a default button Enter is IdOk, unless its button is disabled.
    if (QWidget* ok = control(IdOk); ok && !ok->isEnabled())
        return;
    OnCommand(IdOk);
}

void KwbDialog::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is allowed so keypad Enter counts as plain Enter; keys with other
    // modifiers go to QDialog.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: pressEnter(); return;
        case Qt::Key_Escape: reject(); return;
        case Qt::Key_F1: OnCommand(IdHelp); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}

void KwbDialog::fitTitle()
{
    // Title bars draw their text bold; the icon, the three buttons and their gaps take about
    // six buttons' widths beside it.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // Example: a title 200 pixels wide with line height 16 needs 200 + 6 * 20 = 320; a 300-pixel
    // template then gets a 320-pixel dialog.
    const int needed = metrics.horizontalAdvance(windowTitle()) + 6 * std::max(metrics.height(), 20);
    // Fixed size: the dialog cannot be resized, and its height is always the template's.
    setFixedSize(std::max(m_templateSize.width(), needed), m_templateSize.height());
}

void KwbDialog::changeEvent(QEvent* event)
{
    // The empty-size guard skips title changes made before build has computed the template size.
    if (event->type() == QEvent::WindowTitleChange && !m_templateSize.isEmpty())
        fitTitle();
    QDialog::changeEvent(event);
}

bool KwbDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only edits and lists that pass Return on: a dialog watching its controls for keys
        // of its own must not take the line break from an edit that wants it.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier) && watched->property(kReturnToDialog).toBool()) {
            pressEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

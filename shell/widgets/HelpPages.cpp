/*
 * Builds the German HTML help pages from the program's own tables and writes them as files.
 * topics() fills a single map keyed by context id through three adders called in the order
 * dialogs, D.V.1, Einheitspapier, so a later adder replaces a page with the same id. The map's
 * ascending id order becomes the order of the returned pages. contents() adds an index of those
 * pages to the start page, and write() stores the contents page and every topic as "<id>.html".
 * Plain text always goes through esc before it enters HTML. Helpers that already return HTML
 * (quoted, link, keyText) are inserted without escaping, so they must not be escaped a second
 * time.
 */
#include "shell/widgets/HelpPages.h"

#include "entry/widgets/CDlgDefaultTexte_EH.h"
#include "entry/widgets/CDlgEH_Default01.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/CDlgEH_Default19.h"
#include "entry/widgets/CDlgEH_Default20.h"
#include "entry/widgets/CDlgEH_Default24.h"
#include "entry/widgets/CDlgEH_Default25.h"
#include "entry/widgets/CDlgEH_Default29.h"
#include "entry/widgets/CDlgEH_Default36.h"
#include "entry/widgets/CDlgEH_Default54.h"
#include "entry/widgets/CDlgEditFeldDefinitionen.h"
#include "entry/widgets/CDlgFeld44Einfuhr.h"
#include "entry/widgets/CDlgFeld47.h"
#include "entry/widgets/CDlgFeld47Summe.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/CDlgTextInput3L.h"
#include "entry/widgets/Common_DlgBundeslaenderCode.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "entry/widgets/Common_DlgWaehrungsCode.h"
#include "forms/model/Dv1BlankFormTables.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhHelpIds.h"
#include "forms/model/EhPresets.h"
#include "forms/widgets/CDlgDrucken.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "resources/Accelerators.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "shell/widgets/CAboutDlg.h"
#include "shell/widgets/CDlgProgramOptions.h"
#include "shell/widgets/FileCommands.h"

#include <QDir>
#include <QSaveFile>

#include <map>
#include <set>

namespace {

using Dialog = EhEntryDialogs::Dialog;

// Contexts the program sets with no class of its own to name them.
constexpr int kMarginsContext = 120;  // the print margins sheet of both views
constexpr int kPrinterFontSizeContext = 125;  // Optionen – Druckerschriftgrößen
constexpr int kGoodsListsContext = 130;  // the selection lists of the goods master data
// Context of the contents page. write() stores it under this id, and every page's head links back
// to it, so a box page with this id is never built.
constexpr int kContentsContext = 100;
// String-table id of the question that presetText quotes for the date preset.
constexpr int kDateQuestionString = 143;

// Escapes &, < and > (and quotes), so names and captions can never open a tag in the page.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Wraps escaped text in German quotation marks. The result is HTML, so callers pass it to arg
// without esc.
QString quoted(const QString& text)
{
    return QStringLiteral("„") + esc(text) + QStringLiteral("“");
}

// The target is "<id>.html", the same name write() gives the file, so links between pages resolve
// inside the folder. For example, link(130, "A&B") gives <a href="130.html">A&amp;B</a>.
QString link(int contextId, const QString& text)
{
    return QStringLiteral("<a href=\"%1.html\">%2</a>").arg(contextId).arg(esc(text));
}

// The pages are paper in every window that shows them, under a dark desktop theme too:
// every colour is given together with the background it stands on.
const char* const kStyle = "html, body { background-color: #ffffff; }\n"
                           "body { font-family: \"Liberation Sans\", Arial, sans-serif; color: #1a1a1a; }\n"
                           "a { color: #1a4f9c; }\n"
                           "h1 { color: #163460; }\n"
                           "h2 { color: #163460; margin-top: 1.2em; }\n"
                           "td, th { text-align: left; vertical-align: top; padding: 0.2em 0.6em; }\n"
                           "th { background: #eef1f5; }\n";

// Only the title is escaped here; body must already be HTML. The title fills both %1 places, the
// style fills %2, the contents id fills %3, and the body goes in by the last arg so that no marker
// inside it is replaced again.
QString wholePage(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n"
                          "<p><a href=\"%3.html\">Inhalt der Hilfe</a></p>\n<h1>%1</h1>\n%4</body>\n</html>\n")
        .arg(esc(title), QString::fromLatin1(kStyle))
        .arg(kContentsContext)
        .arg(body);
}

// Strips the mnemonic markers of a resource text. A doubled "&&" stands for a literal ampersand,
// so it is parked on a placeholder character while single markers are removed. For example,
// "&Datei && Ende" becomes "Datei & Ende".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // simplified() also folds the line breaks and runs of blanks that captions may hold into
    // single spaces.
    return text.simplified();
}

// Returns an empty string when no template has this id. dialogPage then falls back to its own
// caption.
QString captionOf(int templateId)
{
    const DialogTemplate* dialog = DialogTemplates::find(templateId);
    return dialog ? withoutMnemonic(dialog->captionString()) : QString();
}

// --- keys --------------------------------------------------------------------------------

QString keyName(Qt::Key key)
{
    // Keys with a German keyboard name or a symbol. Key_Plus and Key_Minus are shown as the keypad
    // keys.
    switch (key) {
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backspace: return QStringLiteral("Rück");
    case Qt::Key_Insert: return QStringLiteral("Einfg");
    case Qt::Key_Delete: return QStringLiteral("Entf");
    case Qt::Key_Home: return QStringLiteral("Pos1");
    case Qt::Key_End: return QStringLiteral("Ende");
    case Qt::Key_Left: return QStringLiteral("←");
    case Qt::Key_Right: return QStringLiteral("→");
    case Qt::Key_Plus: return QStringLiteral("Num +");
    case Qt::Key_Minus: return QStringLiteral("Num −");
    default: break;
    }
    // Function keys are numbered from Key_F1, so Key_F5 gives "F1" + 4 = "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    // Any other key is shown as the character of its code, as Qt's letter and digit keys carry
    // their uppercase character code, for example Key_A gives "A".
    return QString(QChar(char16_t(key)));
}

// Modifiers come in the fixed order Strg, Alt, Umschalt, and each part is its own <kbd>.
// Ctrl+Shift+F5 gives <kbd>Strg</kbd>+<kbd>Umschalt</kbd>+<kbd>F5</kbd>.
QString keyText(const Accelerator& accelerator)
{
    QStringList parts;
    if (accelerator.modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Strg");
    if (accelerator.modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (accelerator.modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Umschalt");
    parts << keyName(accelerator.key);
    QStringList shown;
    for (const QString& part : parts)
        shown << QStringLiteral("<kbd>") + esc(part) + QStringLiteral("</kbd>");
    return shown.join(QLatin1Char('+'));
}

// The keys of the program's key table that act in a box, each with the menu text of its
// command; the first entry of a key wins, as it does at run time.
QString keysSection(const std::set<int>& commands)
{
    QString rows;
    // Key combinations already met, as (modifiers, key) pairs.
    std::set<std::pair<int, int>> seen;
    for (const Accelerator& accelerator : Accelerators::table(Accelerators::MainTable)) {
        // The combination is marked seen before the command is checked. A key whose first entry
        // runs a command outside the set is therefore left out, even when a later entry would
        // match.
        if (!seen.insert({int(accelerator.modifiers), int(accelerator.key)}).second)
            continue;
        if (!commands.count(accelerator.command))
            continue;
        QString label = Menus::commandLabel(accelerator.command);
        // Menu labels that open a dialog end in "..."; the key table shows the bare name.
        if (label.endsWith(QStringLiteral("...")))
            label.chop(3);
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                    .arg(keyText(accelerator), esc(label.isEmpty() ? QStringLiteral("Hilfe zu diesem Feld") : label));
    }
    // The insert/overwrite toggle is not in the key table, so its row is always appended last.
    rows +=
        QStringLiteral("<tr><td><kbd>Einfg</kbd></td><td>Wechselt zwischen Einfügen und Überschreiben.</td></tr>\n");
    return QStringLiteral("<h2>Tasten in diesem Feld</h2>\n<table>\n<tr><th>Taste</th><th>Wirkung</th></tr>\n") + rows +
           QStringLiteral("</table>\n");
}

// Commands shared by the key tables of Einheitspapier and D.V.1 boxes; each page type adds its
// own.
std::set<int> boxCommands()
{
    return {Cmd::HelpGeneral,   Cmd::NextField, Cmd::PreviousField, Cmd::EditCopy,    Cmd::EditCut,   Cmd::EditPaste,
            Cmd::EditSelectAll, Cmd::EditUndo,  Cmd::AlignLeft,     Cmd::AlignCenter, Cmd::AlignRight};
}

// --- Einheitspapier ---------------------------------------------------------------------------

struct EhBox {
    // Which sheet's field list the field index belongs to: the first sheet or the continuation
    // sheet.
    bool firstSheet = true;
    // Index into that sheet's field list. The same number can mean different fields on the two
    // sheets.
    int field = 0;
};

// Fields beyond the named ones get a numbered placeholder name. A leading "Seite 1 - " or "Seite 2
// - " is cut, so the table's sheet column is not repeated in the name.
QString fieldName(bool firstSheet, int field)
{
    const int named = firstSheet ? EhField::FirstSheetNamedFieldCount : EhField::SheetNamedFieldCount;
    QString name = field < named ? QString::fromUtf8(firstSheet ? EhFirstSheetFieldNames[std::size_t(field)]
                                                                : EhSheetFieldNames[std::size_t(field)])
                                 : QStringLiteral("Feld-Nummer %1").arg(field);
    // Both prefixes are tested in turn on the name left by the previous test.
    for (const QString& prefix : {QStringLiteral("Seite 1 - "), QStringLiteral("Seite 2 - ")})
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
    return name.simplified();
}

QString sheetName(bool firstSheet)
{
    return firstSheet ? QStringLiteral("Erstes Blatt") : QStringLiteral("Ergänzungsblatt");
}

// The dialog of an entry, by its template; a new dialog kind without a template here does
// not compile.
int templateOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::Box1Presets: return CDlgEH_Default01::TemplateId;
    case Dialog::Address: return CDlgEH_Default08::TemplateId;
    case Dialog::Country: return Common_DlgLaenderCode::TemplateId;
    case Dialog::FederalState: return Common_DlgBundeslaenderCode::TemplateId;
    case Dialog::Currency: return Common_DlgWaehrungsCode::TemplateId;
    case Dialog::Box19Presets: return CDlgEH_Default19::TemplateId;
    case Dialog::Box20Presets: return CDlgEH_Default20::TemplateId;
    case Dialog::Box24Presets: return CDlgEH_Default24::TemplateId;
    case Dialog::Box25Presets: return CDlgEH_Default25::TemplateId;
    case Dialog::Box29Presets: return CDlgEH_Default29::TemplateId;
    case Dialog::Goods: return CDlgStammDatenEingabe::TemplateId;
    case Dialog::Box36Presets: return CDlgEH_Default36::TemplateId;
    case Dialog::Box54Presets: return CDlgEH_Default54::TemplateId;
    case Dialog::StampText: return CDlgTextInput3L::TemplateId;
    case Dialog::Box44: return CDlgFeld44Einfuhr::TemplateId;
    case Dialog::Box47: return CDlgFeld47::TemplateId;
    case Dialog::Box47Sum: return CDlgFeld47Summe::TemplateId;
    }
    // Reached only for a value outside the enum's cases, since every case returns.
    return 0;
}

QString dialogName(Dialog dialog, int kind)
{
    // The country dialog has several kinds with their own captions, picked by kind; every other
    // dialog takes its template's caption.
    if (dialog == Dialog::Country)
        return Common_DlgLaenderCode::captionOfKind(kind);
    return captionOf(templateOf(dialog));
}

QString entryText(const EhBox& box)
{
    // With both stamp boxes and the three-line input on, so that every entry shows.
    const EhPresets::EntrySettings all{1, 1, 1};
    // All three entry settings are on, so EntryActionOf reports every entry a box can have, not
    // just those enabled in the current presets. An empty text for None makes listByText skip the
    // box.
    switch (EhPresets::EntryActionOf(box.field, box.firstSheet, all, true, 0).kind) {
    case EhPresets::EntryKind::None: return QString();
    case EhPresets::EntryKind::StampText:
        return QStringLiteral("öffnet die dreizeilige Stempeleingabe %1, wenn in den Formularvorgaben ein Stempelfeld "
                              "eingeschaltet ist und Stempeltexte dreizeilig eingegeben werden. Nach OK steht der "
                              "Text zentriert und fett im Feld; danach geht es zum nächsten Feld.")
            .arg(quoted(dialogName(Dialog::StampText, 0)));
    case EhPresets::EntryKind::Box44:
        return QStringLiteral("öffnet den Dialog %1 (beim Vordruck 0777/0778 wird Feld 44 direkt beschrieben). Nach OK "
                              "oder Abbrechen geht es mit Feld 42 weiter.")
            .arg(quoted(dialogName(Dialog::Box44, 0)));
    case EhPresets::EntryKind::Box47:
        return QStringLiteral("öffnet den Dialog %1 für die sieben Zeilen der Abgabenberechnung (Art, "
                              "Bemessungsgrundlage, Satz, Betrag, Zahlungsart); die Summe rechnet das Programm. Nach "
                              "OK oder Abbrechen geht es zum nächsten Feld.")
            .arg(quoted(dialogName(Dialog::Box47, 0)));
    case EhPresets::EntryKind::Box47Sum:
        return QStringLiteral("öffnet den Dialog %1 für die Summen der Abgabenberechnung dieses Blatts. Nach OK "
                              "oder Abbrechen geht es zum nächsten Feld.")
            .arg(quoted(dialogName(Dialog::Box47Sum, 0)));
    }
    // Reached only for a kind outside the enum; the box then gets no entry text.
    return QString();
}

// Describes what F2 does in a box, from its preset entry. No entry gives an empty text, which
// listByText skips.
QString presetText(const EhBox& box)
{
    const EhPresets::Entry* entry = EhPresets::Find(box.field, box.firstSheet);
    if (!entry)
        return QString();
    switch (entry->action) {
    case EhPresets::Action::DateQuestion:
        return QStringLiteral("fragt %1 und trägt bei „Ja“ das heutige Datum ein.")
            .arg(quoted(StringTable::load(kDateQuestionString)));
    case EhPresets::Action::HelpTopic:
        return QStringLiteral("öffnet die Hilfeseite %1.")
            .arg(link(EhPresets::HelpTopicId, QStringLiteral("Feld 37 – Verfahren")));
    // Only a dialog preset goes on to the list of fields it fills.
    case EhPresets::Action::RunDialog: break;
    }
    // Names of the fields the dialog writes, in the order of the entry's out array. Duplicates are
    // dropped, since several outputs can land in one field.
    QStringList targets;
    for (int i = 0; i < entry->outCount; ++i) {
        const QString name = fieldName(box.firstSheet, entry->out[std::size_t(i)].field);
        if (!targets.contains(name))
            targets << name;
    }
    // The targets are joined first and then escaped as a whole, because field names are plain
    // text.
    return QStringLiteral("öffnet %1; nach „Übernehmen“ bzw. OK stehen die gewählten Angaben in %2.")
        .arg(quoted(dialogName(entry->dialog, entry->kind)), esc(targets.join(QStringLiteral(", "))));
}

// One row per text, naming the boxes it holds for.
QString listByText(const std::vector<EhBox>& boxes, QString (*textOf)(const EhBox&))
{
    // A vector kept in first-seen order rather than a map, so paragraphs follow the order of the
    // boxes.
    std::vector<std::pair<QString, QStringList>> rows;
    for (const EhBox& box : boxes) {
        const QString text = textOf(box);
        if (text.isEmpty())
            continue;
        const QString where = sheetName(box.firstSheet) + QStringLiteral(", ") + fieldName(box.firstSheet, box.field);
        // Boxes whose text is identical share one paragraph. Three boxes with the same preset text
        // give one paragraph that names all three.
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == text; });
        if (it == rows.end())
            rows.push_back({text, {where}});
        else
            it->second << where;
    }
    QString html;
    for (const auto& [text, where] : rows)
        html += QStringLiteral("<p><b>%1</b>: %2</p>\n").arg(esc(where.join(QStringLiteral("; "))), text);
    return html;
}

// Expects a non-empty box list. addEinheitspapierPages only creates lists by adding a box, so
// front() is valid.
HelpPages::Page einheitspapierPage(int contextId, const std::vector<EhBox>& boxes)
{
    QStringList firstNames;
    QString rows;
    for (const EhBox& box : boxes) {
        // The title names at most three boxes, taken only from the first sheet.
        if (box.firstSheet && firstNames.size() < 3)
            firstNames << fieldName(true, box.field);
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                    .arg(sheetName(box.firstSheet), esc(fieldName(box.firstSheet, box.field)));
    }
    // When every box is on the continuation sheet, the first box's name is used instead.
    if (firstNames.isEmpty())
        firstNames << fieldName(false, boxes.front().field);
    // The ellipsis appears when more boxes share the page than the title names. With five boxes
    // and three names, the title ends in " …".
    const QString title = QStringLiteral("Einheitspapier – ") + firstNames.join(QStringLiteral(", ")) +
                          (boxes.size() > std::size_t(firstNames.size()) ? QStringLiteral(" …") : QString());
    QString body =
        QStringLiteral("<p>Diese Seite gehört zu den folgenden Feldern des Einheitspapiers (Hilfe-Nummer %1). "
                       "Sie öffnet sich mit <kbd>F1</kbd>, während die Schreibmarke in einem von ihnen steht.</p>\n"
                       "<table>\n<tr><th>Blatt</th><th>Feld</th></tr>\n")
            .arg(contextId) +
        rows + QStringLiteral("</table>\n");
    // When no box of the page has a special entry, the page states that the box is typed into
    // directly.
    const QString entries = listByText(boxes, entryText);
    body += QStringLiteral("<h2>Beim Betreten des Feldes</h2>\n") +
            (entries.isEmpty() ? QStringLiteral("<p>Sie schreiben direkt in das Feld. Felder, die in der gewählten "
                                                "Formularvariante nicht ausgefüllt werden, werden übersprungen.</p>\n")
                               : entries);
    const QString presets = listByText(boxes, presetText);
    body += QStringLiteral("<h2><kbd>F2</kbd> – Vorgaben einfügen</h2>\n") +
            (presets.isEmpty()
                 ? QStringLiteral("<p>In diesem Feld gibt es keine Vorgaben; <kbd>F2</kbd> bewirkt nichts.</p>\n")
                 : presets);
    // Einheitspapier boxes also list the F2 preset command among their keys.
    std::set<int> commands = boxCommands();
    commands.insert(Cmd::InsertPreset);
    body += keysSection(commands);
    return {contextId, title, wholePage(title, body)};
}

// Groups every field of both sheets by its help id, so boxes that share a context share one page.
void addEinheitspapierPages(std::map<int, HelpPages::Page>& pages)
{
    std::map<int, std::vector<EhBox>> boxes;
    for (int field = 0; field < EhField::FirstSheetFieldCount; ++field)
        boxes[EhHelpIdOf(field, true)].push_back({true, field});
    for (int field = 0; field < EhField::SheetFieldCount; ++field)
        boxes[EhHelpIdOf(field, false)].push_back({false, field});
    // Id 0 is skipped, and so is the contents id, so that no box page takes the contents file's
    // name.
    for (const auto& [contextId, list] : boxes)
        if (contextId != 0 && contextId != kContentsContext)
            pages[contextId] = einheitspapierPage(contextId, list);
}

// --- D.V.1 -------------------------------------------------------------------------------------

QString dv1Keys()
{
    // D.V.1 boxes add the page calculation and the page commands to the shared box keys.
    std::set<int> commands = boxCommands();
    commands.insert({Cmd::Dv1PageCalculation, Cmd::AddPage, Cmd::NextPage, Cmd::PreviousPage});
    return keysSection(commands);
}

// The front side gets one page per help id listing the captions of all its fields. Every later
// page shares a single page under the id of field 0 on page 2.
void addDv1Pages(std::map<int, HelpPages::Page>& pages)
{
    std::map<int, QStringList> captions;
    // Dv1FrontFieldCaptions maps a field to an index in Dv1FrontCaptions, so fields that share a
    // caption name it by the same index.
    for (int field = 0; field < Dv1Field::FrontFieldCount; ++field)
        captions[Dv1HelpId(field, 1)]
            << QString::fromUtf8(Dv1FrontCaptions[std::size_t(Dv1FrontFieldCaptions[std::size_t(field)])]).simplified();
    for (const auto& [contextId, list] : captions) {
        const QString title = QStringLiteral("D.V.1 – ") + list.join(QStringLiteral(" / "));
        QString body =
            QStringLiteral("<p>Seite 1 der Zollwertanmeldung D.V.1 (Hilfe-Nummer %1). Diese Seite öffnet sich mit "
                           "<kbd>F1</kbd> in den Feldern:</p>\n<ul>\n")
                .arg(contextId);
        for (const QString& caption : list)
            body += QStringLiteral("<li>%1</li>\n").arg(esc(caption));
        body += QStringLiteral("</ul>\n<p>Die Ja/Nein-Fragen der Felder 7 bis 9 kreuzen Sie mit der Maus an.</p>\n");
        pages[contextId] = {contextId, title, wholePage(title, body + dv1Keys())};
    }
    // Whatever page is passed, field 0 is the id under which every page after the first shares its
    // help.
    const int pageContext = Dv1HelpId(0, 2);
    const QString title = QStringLiteral("D.V.1 – Seite 2 und folgende");
    const QString body =
        QStringLiteral(
            "<p>Die Rückseite und die Ergänzungsblätter D.V.1 BIS (Hilfe-Nummer %1) haben zwei Spalten, eine je "
            "Warenposition: oben die Warenposition (Ware(Pos)), dann die Beträge der Felder 11 bis 24 mit den "
            "Umrechnungskursen. Die Summen rechnet <kbd>F3</kbd> – %2; eine neue Seite fügt <kbd>F10</kbd> an.</p>\n")
            .arg(pageContext)
            .arg(esc(Menus::commandLabel(Cmd::Dv1PageCalculation)));
    pages[pageContext] = {pageContext, title, wholePage(title, body + dv1Keys())};
}

// --- dialogs -----------------------------------------------------------------------------------

struct DialogTopic {
    // The context id under which the page is stored, and the name of its file.
    int contextId;
    int templateId;  // 0: a dialog that is not laid out from a template
    const char* caption;  // when there is no template, or its caption is empty
    const char* buttons;  // when there is no template
    const char* purpose;
};

// Collects the texts of push buttons and default push buttons in template order, without
// mnemonics. Empty texts and repeated texts are dropped.
QString buttonsOf(int templateId)
{
    const DialogTemplate* dialog = DialogTemplates::find(templateId);
    if (!dialog)
        return QString();
    QStringList buttons;
    for (const DialogControl& control : dialog->controls) {
        const bool button = control.kind == DialogControl::PushButton || control.kind == DialogControl::DefPushButton;
        const QString text = withoutMnemonic(control.textString());
        // Each text is added only once; dialogPage later splits the joined string at ", " into
        // list items.
        if (button && !text.isEmpty() && !buttons.contains(text))
            buttons << text;
    }
    return buttons.join(QStringLiteral(", "));
}

// The template's caption wins. The topic's own caption is used only when there is no template or
// the template's caption is empty.
HelpPages::Page dialogPage(const DialogTopic& topic)
{
    QString caption = topic.templateId ? captionOf(topic.templateId) : QString();
    if (caption.isEmpty())
        caption = QString::fromUtf8(topic.caption);
    // With a template, the buttons always come from it and topic.buttons is ignored.
    const QString buttons = topic.templateId ? buttonsOf(topic.templateId) : QString::fromUtf8(topic.buttons);
    QString body = QStringLiteral("<p>%1</p>\n").arg(esc(QString::fromUtf8(topic.purpose)));
    if (!buttons.isEmpty()) {
        body += QStringLiteral("<h2>Schaltflächen</h2>\n<ul>\n");
        for (const QString& button : buttons.split(QStringLiteral(", ")))
            body += QStringLiteral("<li>%1</li>\n").arg(esc(button));
        body += QStringLiteral("</ul>\n");
    }
    body += QStringLiteral("<p><kbd>F1</kbd> oder „Hilfe“ öffnet diese Seite, solange der Dialog offen ist; "
                           "<kbd>Esc</kbd> bricht ihn ab.</p>\n");
    // The caption goes into the title unescaped, because wholePage escapes the title.
    const QString pageTitle = QStringLiteral("Dialog „") + caption + QStringLiteral("“");
    return {topic.contextId, pageTitle, wholePage(pageTitle, body)};
}

void addDialogPages(std::map<int, HelpPages::Page>& pages)
{
    // Entries with templateId 0 take their caption and buttons from the table. The others read
    // them from their template, and only fall back to the table's caption when the template has
    // none.
    const DialogTopic topics[] = {
        // The about box has no caption; the page takes the name of its menu entry.
        {CAboutDlg::HelpContext, CAboutDlg::TemplateId, "Info über Tarvola-Dozave", "",
         "Zeigt die Version des Programms und die Angaben zum Hersteller."},
        {kMarginsContext, DialogTemplates::MarginPage, "", "",
         "Ränder bei Ausdruck: verschiebt den Ausdruck auf dem Vordruck in Schritten von 0,5 mm nach links, rechts, "
         "oben oder unten, für das erste Blatt und die Ergänzungsblätter getrennt, damit die Texte genau in die Felder "
         "des Vordrucks fallen."},
        {FileCommands::FileOpenHelpContext, 0, "Öffnen", "Öffnen, Abbrechen",
         "Wählt ein gespeichertes Dokument zum Öffnen: ein Einheitspapier (*.aef) oder eine D.V.1 (*.fdv)."},
        {PrintSetupDialog::HelpContext, 0, "Druckeinrichtung", "Eigenschaften..., OK, Abbrechen, Hilfe",
         "Wählt den Drucker, auf dem die Formulare gedruckt werden, dazu Papiergröße, Papierquelle (etwa den "
         "manuellen Einzug für die Vordrucke) und Hoch- oder Querformat. „Eigenschaften...“ zeigt die weiteren "
         "Einstellungen des Druckers. Die Wahl gilt für die folgenden Ausdrucke, bis das Programm beendet wird."},
        {CDlgDrucken::HelpContextEinheitspapier, DialogTemplates::Print, "", "",
         "Druckt das Einheitspapier: welche Seite, wie viele Exemplare und auf welchem Drucker. „Druckerauswahl“ "
         "öffnet die Druckeinrichtung."},
        {CDlgDrucken::HelpContextDv1, DialogTemplates::Print, "", "",
         "Druckt die D.V.1: welche Seite, wie viele Exemplare und auf welchem Drucker. „Druckerauswahl“ öffnet die "
         "Druckeinrichtung."},
        {kPrinterFontSizeContext, DialogTemplates::PrinterFontSize, "", "",
         "Passt die Schriftgröße des Ausdrucks je Formular in Prozent an, wenn ein Drucker größer oder kleiner druckt "
         "als vorgesehen."},
        {CDlgEditFeldDefinitionen::HelpContext, CDlgEditFeldDefinitionen::TemplateId, "", "",
         "Legt je Formularvariante des Einheitspapiers fest, welche Felder bearbeitet, gedruckt und am Bildschirm "
         "gezeigt werden. Nach OK startet das Programm neu."},
        {kGoodsListsContext, CDlgStammDatenEingabe::TemplateId, "", "",
         "Die Auswahllisten der Warenstammdaten: nach Bezeichnung oder nach Warennummer. Ein Doppelklick übernimmt "
         "den Datensatz in das Dokument (Felder 31, 33 und 34)."},
        {CDlgProgramOptions::HelpContext, CDlgProgramOptions::TemplateId, "", "",
         "Programmvorgaben und Einstellungen: die Datenbankdateien für Adressen und Warenstammdaten und weitere "
         "Einstellungen des Programms."},
        {CDlgDefaultTexte_EH::HelpContext, CDlgDefaultTexte_EH::TemplateId, "", "",
         "Formularvorgaben des Einheitspapiers: Texte, die in jedes neue Dokument eingetragen werden, und ob die "
         "Stempelfelder A und C benutzt werden."},
    };
    // A later entry with the same context id would replace an earlier one in the map.
    for (const DialogTopic& topic : topics)
        pages[topic.contextId] = dialogPage(topic);

    // Stored under the preset help id, so F2 in box 37 opens it. It links back to the page of box
    // 37 A on the first sheet.
    const QString title = QStringLiteral("Feld 37 – Verfahren");
    const QString body =
        QStringLiteral("<p>Feld 37 des Einheitspapiers nennt das Verfahren: in Feld 37 A den vierstelligen Code des "
                       "beantragten und des vorangegangenen Verfahrens, in Feld 37 B den Code zusätzlicher Verfahren. "
                       "Die gültigen Codes stehen im Merkblatt zum Einheitspapier. Sie schreiben sie direkt in das "
                       "Feld; <kbd>F2</kbd> in Feld 37 öffnet diese Seite.</p>\n<p>Siehe auch %1.</p>\n")
            .arg(link(EhHelpIdOf(EhField::Box37A, true), QStringLiteral("Feld 37 des Einheitspapiers")));
    pages[EhPresets::HelpTopicId] = {EhPresets::HelpTopicId, title, wholePage(title, body)};
}

}  // namespace

// The pages are built in a fixed order: dialogs, then D.V.1, then Einheitspapier. On a shared id,
// the page written last replaces the earlier one.
std::vector<HelpPages::Page> HelpPages::topics()
{
    std::map<int, Page> pages;
    addDialogPages(pages);
    addDv1Pages(pages);
    addEinheitspapierPages(pages);
    // Moves the pages out of the map, keeping its ascending context-id order.
    std::vector<Page> all;
    for (auto& [contextId, page] : pages)
        all.push_back(std::move(page));
    return all;
}

// Sorts the links into three groups, keeping the order of topics within each group.
QString HelpPages::contents(const QString& startPage, const std::vector<Page>& topics)
{
    QString eh, dv1, dialogs;
    for (const Page& page : topics) {
        const QString item = QStringLiteral("<li>%1</li>\n").arg(link(page.contextId, page.title));
        // The field 37 page does not start with "Einheitspapier", so its id is checked to put it
        // in that group.
        if (page.title.startsWith(QStringLiteral("Einheitspapier")) || page.contextId == EhPresets::HelpTopicId)
            eh += item;
        else if (page.title.startsWith(QStringLiteral("D.V.1")))
            dv1 += item;
        else
            dialogs += item;
    }
    const QString index = QStringLiteral("<h2>Hilfeseiten</h2>\n<h3>Einheitspapier</h3>\n<ul>\n") + eh +
                          QStringLiteral("</ul>\n<h3>D.V.1</h3>\n<ul>\n") + dv1 +
                          QStringLiteral("</ul>\n<h3>Dialoge</h3>\n<ul>\n") + dialogs + QStringLiteral("</ul>\n");
    QString page = startPage;
    // The index goes before the last "</body>". A start page without one gets the index appended
    // at the end.
    const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"));
    page.insert(end < 0 ? page.size() : end, index);
    return page;
}

// error must point to a QString, since it is written without a check. The folder and any missing
// parents are created first.
bool HelpPages::write(const QString& folder, const QString& startPage, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(folder);
        return false;
    }
    const std::vector<Page> pages = topics();
    // The contents page is written first, under its own context id, before the topic pages.
    std::vector<std::pair<int, QString>> files{{kContentsContext, contents(startPage, pages)}};
    for (const Page& page : pages)
        files.push_back({page.contextId, page.html});
    for (const auto& [contextId, html] : files) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // page leaves any earlier file of that name in place.
        QSaveFile file(folder + QLatin1Char('/') + QString::number(contextId) + QStringLiteral(".html"));
        const QByteArray bytes = html.toUtf8();
        // A short write counts as a failure. The first failing page stops the loop, and the pages
        // written before it stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
    }
    // Every page was written and committed.
    return true;
}

/*
 * Reads a CUPS printer's driver file through CupsLibrary and turns its option groups into Option
 * values for the print setup and the properties dialog. `of` fetches the file, walks every group
 * and its subgroups depth first with `collect`, and deletes the fetched file before returning.
 * `find`, `indexOf` and `isProperty` then work on the list that `of` returned.
 */
#include "platform/widgets/PrinterOptions.h"

#include "platform/widgets/CupsLibrary.h"

#include <QFile>

namespace {

// The driver file names its own encoding; anything other than UTF-8 is read as Latin-1.
QString text(const char* bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void collect(const ppd_group_t& group, bool utf8, QVector<PrinterOptions::Option>& options)
{
    for (int i = 0; i < group.num_options; ++i) {
        const ppd_option_t& source = group.options[i];
        // A pick-many option cannot be one entry of a list, and an option without choices has
        // nothing to offer, so both are left out.
        if (source.ui == PPD_UI_PICKMANY || source.num_choices < 1)
            continue;
        PrinterOptions::Option option;
        option.keyword = text(source.keyword, utf8);
        // An empty text falls back to the keyword, so every option and choice has a label to show.
        option.text = text(source.text[0] ? source.text : source.keyword, utf8);
        option.defaultChoice = text(source.defchoice, utf8);
        for (int c = 0; c < source.num_choices; ++c) {
            const ppd_choice_t& choice = source.choices[c];
            option.choices.append(
                {text(choice.choice, utf8), text(choice.text[0] ? choice.text : choice.choice, utf8)});
        }
        options.append(option);
    }
    // Subgroups come after the group's own options, which keeps the driver's order.
    for (int i = 0; i < group.num_subgroups; ++i)
        collect(group.subgroups[i], utf8, options);
}

}  // namespace

int PrinterOptions::Option::indexOf(const QString& choice) const
{
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).keyword == choice)
            return i;
    }
    return -1;
}

QVector<PrinterOptions::Option> PrinterOptions::of(const QString& printerName)
{
    const CupsLibrary& cups = CupsLibrary::instance();
    if (!cups.hasPpd() || printerName.isEmpty())
        return {};
    const char* file = cups.getPpd(printerName.toLocal8Bit().constData());
    if (!file)
        return {};
    // CUPS fetched the driver file into a temporary file of ours.
    const QString path = QString::fromLocal8Bit(file);
    QVector<Option> options;
    if (ppd_file_t* ppd = cups.ppdOpenFile(file)) {
        // The encoding entry may be absent, hence the null check; the comparison ignores case.
        const bool utf8 = ppd->lang_encoding && qstricmp(ppd->lang_encoding, "UTF-8") == 0;
        for (int i = 0; i < ppd->num_groups; ++i)
            collect(ppd->groups[i], utf8, options);
        cups.ppdClose(ppd);
    }
    // The file is removed whether or not it could be opened, so no fetched driver file is left
    // behind.
    QFile::remove(path);
    return options;
}

// The pointer points into the vector passed in and is valid only while that vector is neither
// changed nor destroyed.
const PrinterOptions::Option* PrinterOptions::find(const QVector<Option>& options, const QString& keyword)
{
    for (const Option& option : options) {
        if (option.keyword == keyword)
            return &option;
    }
    return nullptr;
}

bool PrinterOptions::isProperty(const Option& option)
{
    return option.keyword != QLatin1String("PageSize") && option.keyword != QLatin1String("PageRegion") &&
           option.keyword != PaperSource;
}

/*
 * Answers questions about the machine from Qt's system information and the framework folder
 * search: the OS name comes from the kernel version, and the .NET version is the largest number
 * parsed from the folder names.
 */
#include "swcheck/model/CKWB_Info.h"

#include "platform/model/DotNetFrameworks.h"

#include <QSysInfo>

#include <charconv>
#include <string>

namespace {

// Major and minor come from the kernel version, and only on the NT kernel: "6.1.7601" gives (6,
// 1), while fewer than two parts give nothing.
std::optional<std::pair<int, int>> runningWindowsVersion()
{
    if (QSysInfo::kernelType() != QLatin1String("winnt"))
        return std::nullopt;
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    return std::pair{parts[0].toInt(), parts[1].toInt()};
}

}  // namespace

CKWB_Info::~CKWB_Info() = default;

QString CKWB_Info::OSNameFor(std::optional<std::pair<int, int>> windowsVersion)
{
    if (windowsVersion) {
        // Pairs compare major first, then minor: (6, 1) fails 6.2 and passes 6.1, giving "Windows
        // 7".
        if (*windowsVersion >= std::pair{6, 2})
            return QStringLiteral("Windows 8");
        if (*windowsVersion >= std::pair{6, 1})
            return QStringLiteral("Windows 7");
        if (*windowsVersion >= std::pair{6, 0})
            return QStringLiteral("Windows Vista");
    }
    return QStringLiteral("Windows 10");
}

QString CKWB_Info::GetOSName() const
{
    return OSNameFor(runningWindowsVersion());
}

int CKWB_Info::TranslateCode(int code) const
{
    if (code == 10)
        return 0;
    if (code == 22)
        return 39;
    return 35;
}

double CKWB_Info::LeadingNumber(const QString& text)
{
    std::string number;
    qsizetype i = 0;
    auto takeDigits = [&] {
        for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
            number += char(text[i].unicode());
    };
    takeDigits();
    // Only one decimal point is taken, so "4.0.30319" stops at the second point and yields "4.0".
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += '.';
        ++i;
        takeDigits();
    }
    if (number.empty() || number == ".")
        return 0.0;
    double value = 0.0;
    // Not the process locale: the decimal point is always '.'.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

float CKWB_Info::GetDotNetVersion() const
{
    float best = 0.0f;
    const std::optional<QList<DotNetFrameworks::Entry>> entries = DotNetFrameworks::Search();
    if (!entries)
        return 0.0f;
    for (const DotNetFrameworks::Entry& entry : *entries) {
        if (!entry.isFolder)
            continue;
        // The first character of the folder name is dropped before parsing, so a name such as
        // "v3.5" gives 3.5.
        const float version = float(LeadingNumber(entry.name.mid(1)));
        if (version > best)
            best = version;
    }
    return best;
}

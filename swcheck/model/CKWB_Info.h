#pragma once

#include <QString>

#include <optional>

// Facts about the machine that the installation asks for: the installed .NET Framework.
class CKWB_Info {
public:
    virtual ~CKWB_Info();

    // "Windows 8", "Windows 7" or "Windows Vista" for a running Windows of at least 6.2,
    // 6.1 or 6.0; "Windows 10" when none of them is met (also on a system that is no Windows).
    virtual QString GetOSName() const;
    virtual int TranslateCode(int code) const;
    // The highest framework version among the folders DotNetFrameworks finds; 0 when there
    // is none or no Windows folder.
    virtual float GetDotNetVersion() const;

    // The name of a running Windows of the given version, as GetOSName tells it.
    static QString OSNameFor(std::optional<std::pair<int, int>> windowsVersion);
    // The number a framework folder's name gives after its first character: leading
    // digits, one decimal point and more digits ("4.0.30319" gives 4.0); 0 when no number
    // begins the text.
    static double LeadingNumber(const QString& text);
};

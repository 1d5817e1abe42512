/*
 * Converts dialog-template coordinates to pixels from a font's base units, and builds the Qt font
 * for a template's font description. The constructor measures the base units once. Every
 * conversion then goes through mulDiv's rounding.
 */
#include "platform/widgets/DialogUnits.h"

#include "resources/DialogTemplates.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr auto kStandInFamily = "Liberation Sans";

int logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : kDefaultDpi;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average letter width is rounded to the nearest pixel: 338 pixels for the 52 letters
    // gives 338/26 = 13, then (13+1)/2 = 7, i.e. 6.5 rounded up.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = std::abs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added to the magnitude before the sign is put back: mulDiv(3, 7, 4) =
    // (21+2)/4 = 5 and mulDiv(-3, 7, 4) = -5.
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(c);
    return int(negative ? -magnitude : magnitude);
}

int DialogUnits::toPixelsX(int units) const
{
    // With base 7, 10 units give (70+2)/4 = 18 pixels.
    return mulDiv(units, m_baseX, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, m_baseY, 8);
}

QRect DialogUnits::toPixels(int x, int y, int cx, int cy) const
{
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(cx), toPixelsY(cy));
}

QSize DialogUnits::toPixels(int cx, int cy) const
{
    return QSize(toPixelsX(cx), toPixelsY(cy));
}

QString DialogUnits::familyFor(const QString& faceName)
{
    static const QString windowsDialogFaces[] = {
        QStringLiteral("MS Sans Serif"),
        QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("MS Shell Dlg"),
        QStringLiteral("MS Shell Dlg 2"),
    };
    for (const QString& face : windowsDialogFaces) {
        if (faceName.compare(face, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(kStandInFamily);
    }
    return faceName;
}

QFont DialogUnits::dialogFont(const DialogFont& font)
{
    QFont qfont(familyFor(font.faceString()));
    qfont.setStyleHint(QFont::SansSerif);
    // Windows draws dialog texts with plain advance widths, each a whole pixel.
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    // Points become pixels at the screen's resolution: 8 pt at 96 dpi gives (768+36)/72 = 11 px.
    // The minimum of 1 keeps a zero or tiny size a valid pixel size.
    qfont.setPixelSize(std::max(1, mulDiv(font.pointSize, logicalDpi(), kPointsPerInch)));
    return qfont;
}

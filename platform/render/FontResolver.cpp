#include "platform/render/FontResolver.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace {

double cellOf(const QFont& font, const QPaintDevice* device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return metrics.ascent() + metrics.descent();
}

int qtWeight(int windowsWeight)
{
    if (windowsWeight <= 0)
        return QFont::Normal;  // the Windows "don't care" weight
    return std::clamp(windowsWeight, 1, 1000);
}

}  // namespace

QFont FontResolver::baseFont(const LogFont& font)
{
    QFont qfont(font.faceName);
    qfont.setStyleHint(QFont::SansSerif);  // the Swiss family the program asks for
    qfont.setWeight(QFont::Weight(qtWeight(font.weight)));
    qfont.setKerning(false);
    return qfont;
}

int FontResolver::targetCellHeight(const LogFont& font, double deviceUnitsPerLogical)
{
    return int(std::lround(std::abs(font.height) * deviceUnitsPerLogical));
}

int FontResolver::pixelSizeForCell(const QFont& base, int cellHeight, const QPaintDevice* device)
{
    // Resolving is measuring; the same requests come again and again while painting.
    static QHash<QString, int> cache;
    const QString key = QStringLiteral("%1|%2|%3").arg(base.family()).arg(base.weight()).arg(cellHeight);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();

    // Loading a size of a font costs as much as painting a whole line of text, and most sizes
    // tried are never drawn. So the face is loaded once, at a large size, and resized to
    // measure: the resized face has the same metrics as the size loaded on its own, which the
    // size chosen is checked against (and every size is loaded if not).
    struct Face {
        double ratio = 0;  // cell height per pixel size, about the same for every size
        QRawFont resizable;
    };
    static QHash<QString, Face> faces;
    const QString faceKey = QStringLiteral("%1|%2").arg(base.family()).arg(base.weight());
    QFont probe = base;
    auto face = faces.find(faceKey);
    if (face == faces.end()) {
        probe.setPixelSize(ReferencePixelSize);
        face = faces.insert(faceKey, {cellOf(probe, device) / ReferencePixelSize, QRawFont::fromFont(probe)});
    }
    QRawFont& resizable = face->resizable;
    auto resizedCell = [&resizable](int size) {
        resizable.setPixelSize(size);
        return resizable.ascent() + resizable.descent();
    };
    auto loadedCell = [&probe, device](int size) {
        probe.setPixelSize(size);
        return cellOf(probe, device);
    };
    // Metrics at small sizes are rounded by the rasteriser; take the closest neighbour.
    const int guess = std::max(1, int(std::lround(cellHeight / face->ratio)));
    auto closest = [guess, cellHeight](const auto& cellAt) {
        int best = guess;
        double bestError = 1e9;
        for (int size = std::max(1, guess - 1); size <= guess + 1; ++size) {
            const double error = std::abs(cellAt(size) - cellHeight);
            if (error < bestError) {
                bestError = error;
                best = size;
            }
        }
        return best;
    };
    int best = 0;
    if (resizable.isValid()) {
        best = closest(resizedCell);
        if (loadedCell(best) != resizedCell(best))
            best = 0;
    }
    if (best == 0)
        best = closest(loadedCell);
    cache.insert(key, best);
    return best;
}

double FontResolver::trueEm(const LogFont& font, double deviceUnitsPerLogical)
{
    const double height = std::abs(font.height) * deviceUnitsPerLogical;
    if (font.height >= 0) {
        // The cell per pixel size of the face, measured once at a size that rounds nothing.
        static QHash<QString, double> cellPerEm;
        const QFont reference = referenceFont(font);
        const QString key = QStringLiteral("%1|%2").arg(reference.family()).arg(reference.weight());
        auto it = cellPerEm.find(key);
        if (it == cellPerEm.end())
            it = cellPerEm.insert(key, cellOf(reference, nullptr) / ReferencePixelSize);
        return it.value() > 0 ? height / it.value() : 0;
    }
    return height;
}

QFont FontResolver::referenceFont(const LogFont& font)
{
    QFont qfont = baseFont(font);
    qfont.setPixelSize(ReferencePixelSize);
    return qfont;
}

QFont FontResolver::resolve(const LogFont& font, double deviceUnitsPerLogical, const QPaintDevice* device)
{
    QFont qfont = baseFont(font);
    const int target = targetCellHeight(font, deviceUnitsPerLogical);
    if (font.height == 0 || target == 0)
        return qfont;  // the default size, as a height of 0 asks for
    if (font.height < 0)
        qfont.setPixelSize(std::max(1, target));
    else
        qfont.setPixelSize(pixelSizeForCell(qfont, target, device));
    return qfont;
}

QString FontResolver::resolvedFamily(const QString& faceName)
{
    LogFont font;
    font.faceName = faceName;
    return QFontInfo(baseFont(font)).family();
}

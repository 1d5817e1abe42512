#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a printed PDF holds, read back with poppler's tools: the words with their boxes
// (pdftotext -bbox, in points from the top-left corner) and the ink of a rendered page
// (pdftoppm at 254 pixels per inch, so one pixel is 0.1 mm).
namespace PrintedPdf {

constexpr double PointsPerMm = 72.0 / 25.4;

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // millimetres
};

inline QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The words of one page (1 the first), by text; a text that occurs twice keeps the first.
inline QMap<QString, Word> words(const QString& pdf, int page = 1)
{
    const QString xhtml = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QMap<QString, Word> found;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        if (found.contains(m.captured(5)))
            continue;
        found.insert(m.captured(5),
                     {m.captured(5), m.captured(1).toDouble() / PointsPerMm, m.captured(2).toDouble() / PointsPerMm,
                      m.captured(3).toDouble() / PointsPerMm, m.captured(4).toDouble() / PointsPerMm});
    }
    return found;
}

inline int pageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A page rendered in grey at 0.1 mm per pixel.
class Ink {
public:
    Ink(const QString& pdf, int page = 1)
    {
        const QByteArray pgm =
            runTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), pdf});
        // P5 <width> <height> <max> then the bytes.
        QList<QByteArray> header;
        qsizetype at = 0;
        while (header.size() < 4 && at < pgm.size()) {
            while (at < pgm.size() && QChar(pgm[at]).isSpace())
                ++at;
            qsizetype end = at;
            while (end < pgm.size() && !QChar(pgm[end]).isSpace())
                ++end;
            header.append(pgm.mid(at, end - at));
            at = end;
        }
        if (header.size() < 4 || header[0] != "P5")
            return;
        m_width = header[1].toInt();
        m_height = header[2].toInt();
        m_pixels = pgm.mid(at + 1);
    }

    bool valid() const { return m_width > 0 && m_pixels.size() >= qsizetype(m_width) * m_height; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whether any pixel within `radius` (0.1 mm) of the point (0.1 mm from the top-left
    // corner) is dark.
    bool darkNear(int x, int y, int radius = 3) const
    {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= m_width || py >= m_height)
                    continue;
                if (uchar(m_pixels[qsizetype(py) * m_width + px]) < 128)
                    return true;
            }
        }
        return false;
    }

private:
    int m_width = 0;
    int m_height = 0;
    QByteArray m_pixels;
};

}  // namespace PrintedPdf

/*
 * Checks the icons that ToolbarIcons::icon hands out for command ids. The first test compares each
 * icon against a reference QIcon built from that icon's own 16 and 32 pixel pictures, across
 * sizes, scales and modes, and against a direct paint into a button rectangle. It also checks that
 * a command without a picture yields a null icon. The second test paints every listed command onto
 * one light and two dark bar colours and counts the pixels that stand out clearly.
 */
#include "shell/widgets/ToolbarIcons.h"

#include "resources/CommandIds.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Both sides go into one premultiplied ARGB format, so pixmaps from different sources compare
// pixel by pixel with QImage's operator== and don't differ merely by format.
QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pictures are drawn when shown; each size and mode must come out as from an icon to
// which both pictures were added at once, the way Qt picks, scales and greys them.
TEST(ToolbarIconsTest, DrawnPicturesLookAsAnIconOfBothPictures)
{
    for (int id : {Cmd::FileSave, Cmd::FontBold, Cmd::AppAbout, Cmd::NextPage}) {
        SCOPED_TRACE(id);
        const QIcon icon = ToolbarIcons::icon(id);
        ASSERT_FALSE(icon.isNull());
        // The icon must declare exactly these two sizes, in this order.
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        const QPixmap small = icon.pixmap(QSize(16, 16), 1.0);
        const QPixmap large = icon.pixmap(QSize(32, 32), 1.0);
        ASSERT_EQ(small.size(), QSize(16, 16));
        ASSERT_EQ(large.size(), QSize(32, 32));
        // Drawn at twice the size, not the small picture enlarged.
        EXPECT_NE(imageOf(large), imageOf(small.scaled(32, 32)));

        // The reference is a plain QIcon holding the same two pixmaps, so Qt's own choice of
        // picture, scaling and greying defines what every request to the tested icon must return.
        QIcon both;
        both.addPixmap(small);
        both.addPixmap(large);
        // 24 lies between the two pictures and 48 lies beyond them, so the reference must choose
        // and scale there too.
        for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)}) {
            SCOPED_TRACE(size.width());
            EXPECT_EQ(icon.actualSize(size), both.actualSize(size));
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                EXPECT_EQ(imageOf(icon.pixmap(size, 1.0, mode)), imageOf(both.pixmap(size, 1.0, mode))) << mode;
                // A ratio of 2.0 asks for a high-density pixmap; 16 at ratio 2 covers 32 device
                // pixels, so the large picture is in play.
                EXPECT_EQ(imageOf(icon.pixmap(size, 2.0, mode)), imageOf(both.pixmap(size, 2.0, mode))) << mode;
            }
        }
        // A default option: the disabled 16 picture must equal what the current style derives from
        // the small picture.
        QStyleOption option;
        EXPECT_EQ(imageOf(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled)),
                  imageOf(QApplication::style()->generatedIconPixmap(QIcon::Disabled, small, &option)));

        // Painted into a button's rectangle, as the toolbar paints it.
        QImage painted(16, 16, QImage::Format_ARGB32_Premultiplied);
        // Filled before painting, because a new QImage holds undefined bytes.
        painted.fill(Qt::transparent);
        {
            // The painter lives only in this block, so it has ended before the image is compared.
            QPainter painter(&painted);
            icon.paint(&painter, QRect(0, 0, 16, 16));
        }
        EXPECT_EQ(painted, imageOf(small));
    }
    // EditUndo has no toolbar picture, and a null QIcon is expected for it.
    EXPECT_TRUE(ToolbarIcons::icon(Cmd::EditUndo).isNull());
}

// Every button picture stands out from a dark toolbar as from a light one: enough of its
// pixels differ clearly in colour from the bar behind them.
TEST(ToolbarIconsTest, EveryPictureShowsOnLightAndDarkToolbars)
{
    const int ids[] = {Cmd::AppExit,
                       Cmd::FileNew,
                       Cmd::FileOpen,
                       Cmd::FileSave,
                       Cmd::EditCut,
                       Cmd::EditCopy,
                       Cmd::EditPaste,
                       Cmd::InsertPreset,
                       Cmd::ZoomIn,
                       Cmd::ZoomOut,
                       Cmd::FontBigger,
                       Cmd::FontSmaller,
                       Cmd::FontBold,
                       Cmd::AlignLeft,
                       Cmd::AlignCenter,
                       Cmd::AlignRight,
                       Cmd::Dv1PageCalculation,
                       Cmd::UpdateFields3And5And32,
                       Cmd::PrintMargins,
                       Cmd::FilePrint,
                       Cmd::FirstPage,
                       Cmd::PreviousPage,
                       Cmd::NextPage,
                       Cmd::LastPage,
                       Cmd::AddPage,
                       Cmd::AppAbout,
                       Cmd::HelpGeneral};
    // One light grey and two dark greys, each with equal channels (239, 53 and 42).
    const QColor bars[] = {QColor(0xef, 0xef, 0xef), QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a)};
    for (int id : ids) {
        for (const QColor& bar : bars) {
            for (int size : {16, 32}) {
                // RGB32 has no alpha, so each pixel is the icon composited over the opaque bar.
                QImage shown(size, size, QImage::Format_RGB32);
                shown.fill(bar);
                {
                    QPainter painter(&shown);
                    ToolbarIcons::icon(id).paint(&painter, QRect(0, 0, size, size));
                }
                // A pixel counts when its largest channel difference from the bar reaches 80 of
                // 255; grey 0x80 on the 0x35 bar differs by 75 and is not counted.
                int clear = 0;
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        const QColor shownColour = shown.pixelColor(x, y);
                        clear += std::max({std::abs(shownColour.red() - bar.red()),
                                           std::abs(shownColour.green() - bar.green()),
                                           std::abs(shownColour.blue() - bar.blue())}) >= 80;
                    }
                }
                // With integer division this requires at least 21 of 256 pixels at size 16 and 85
                // of 1024 at size 32.
                EXPECT_GE(clear, size * size / 12)
                    << "command " << id << " on " << bar.name().toStdString() << ", " << size << " pixels";
            }
        }
    }
}

}  // namespace

// Pictures of the Einheitspapier sheets as a clerk sees them, for the eye rather than a check:
//
//   kwb_sheet_picture <folder>
//
// writes into the folder (made if missing) the first sheet filled with a few boxes, its stamp
// boxes and the input-tax cross (eh_first_sheet.png), three details of it at full size, the
// first sheet of the 0777 variant and a continuation sheet, at one pixel per 0.1 mm; and the
// dense captions of boxes 21 and 22 as a screen shows them at zoom 11 and 13
// (eh_boxes_21_22_zoom11.png, ...). The settings come from an empty registry of its own,
// never the user's.

#include "forms/model/EhFieldLayout.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "tests/forms/render/EhSheetRendering.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// At zoom 10 and 254 dpi one pixel is one unit of the form (0.1 mm).
constexpr int kZoom = 10;
constexpr int kDpi = 254;

// The stamp boxes' fields are shown where the stamps are switched on, as the presets do it.
std::vector<uint8_t> definitionsWithStamps(int stampA, int stampC)
{
    std::vector<uint8_t> definitions(DefaultFieldDef_EH1.data(),
                                     DefaultFieldDef_EH1.data() + DefaultFieldDef_EH1.size());
    for (int field = EhField::StampA1; field <= EhField::StampA6; ++field)
        std::fill_n(definitions.begin() + field * 4, 4, uint8_t(stampA ? 0 : 0x0B));
    for (int field = EhField::StampC1; field <= EhField::StampC6; ++field)
        std::fill_n(definitions.begin() + field * 4, 4, uint8_t(stampC ? 0 : 0x0B));
    return definitions;
}

QImage render(CKqEditWindow& store, int formType, int stampA, int stampC, int inputTax = 0, int page = 1,
              int zoom = kZoom, int dpi = kDpi)
{
    EhBlankFormInputs inputs;
    inputs.zoom = zoom;
    inputs.FormType = formType;
    inputs.Stamp_A = stampA;
    inputs.Stamp_C = stampC;
    inputs.InputTaxDeductible = inputTax;
    const std::vector<uint8_t> definitions = definitionsWithStamps(stampA, stampC);
    return RenderPage(store, inputs, page, dpi, definitions);
}

// Boxes 15 to 22 (from 0.1 mm below box 14 to box 23), as the screen draws them at a zoom.
QImage boxes21And22(CKqEditWindow& store, int zoom)
{
    constexpr int screenDpi = 96;
    const MetricMapper mapper(screenDpi, screenDpi);
    const auto px = [&](int v) { return mapper.lengthToDeviceX(v * zoom / 10); };
    return render(store, 0, 0, 0, 0, 1, zoom, screenDpi).copy(px(0), px(780), px(2000), px(220));
}

void fill(CKqEditWindow& s)
{
    s.SetFieldText(EhField::Box1A, QStringLiteral("IM"), 1);
    s.SetFieldText(EhField::Box1B, QStringLiteral("A"), 1);
    s.SetFieldText(EhField::Box2, QStringLiteral("Muster Export GmbH\r\nHafenstraße 1\r\n20457 Hamburg"), 1);
    s.SetFieldText(EhField::Box8, QStringLiteral("Beispiel Import AG\r\nBahnhofstraße 5\r\n80335 München"), 1);
    s.SetFieldText(EhField::Box31, QStringLiteral("10 Kartons Schrauben aus Stahl"), 1);
    s.SetFieldText(EhField::Box33A, QStringLiteral("73181558"), 1);
    s.SetFieldText(EhField::Box44, QStringLiteral("N380 4711"), 1);
    s.SetFieldText(EhField::Box54PlaceDate, QStringLiteral("Hamburg, 5.3.2021"), 1);
    // A stamp as the three-line input leaves it: centred, bold, in the smallest font.
    s.SetFieldText(EhField::StampA1 + 1, QStringLiteral("Hauptzollamt\r\nHamburg-Hafen\r\nZollamt Waltershof"), 1);
    s.SetFieldFont(EhField::StampA1 + 1, 1, 66);
    s.AlignCenterAt(EhField::StampA1 + 1, 1);
    s.SetFieldText(EhField::StampA1 + 3, QStringLiteral("5.3.2021"), 1);
    for (int line = 0; line < 3; ++line) {
        s.SetFieldText(EhField::Box47Cell(EhField::FirstBox47Cells, line, 0), QStringLiteral("A0000").left(5 - line),
                       1);
        s.SetFieldText(EhField::Box47Cell(EhField::FirstBox47Cells, line, 1), QStringLiteral("1.234,56"), 1);
        s.SetFieldText(EhField::Box47Cell(EhField::FirstBox47Cells, line, 3), QStringLiteral("123,45"), 1);
    }
    s.SetFieldText(EhField::SheetItemField(1, 0), QStringLiteral("Weitere Waren, Position 2"), 2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir registry;
    qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Aufruf: kwb_sheet_picture <Ordner>\n");
        return 2;
    }
    const QString folder = args[1];
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Der Ordner %s kann nicht angelegt werden.\n", qPrintable(folder));
        return 1;
    }

    ShownDocument shown{kZoom, kDpi};
    CKqEditWindow& store = shown.store();
    fill(store);
    ShownDocument onScreen{11};
    ShownDocument onScreen13{13};
    const QImage first = render(store, 0, 1, 1, 1);
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"eh_first_sheet.png", first},
        {"eh_first_sheet_top_right.png", first.copy(1000, 0, 1150, 700)},
        {"eh_first_sheet_items.png", first.copy(0, 1100, 2150, 900)},
        {"eh_first_sheet_box47.png", first.copy(0, 1700, 1100, 500)},
        {"eh_first_sheet_0777.png", render(store, 2, 0, 0)},
        {"eh_continuation_sheet.png", render(store, 0, 1, 0, 0, 2)},
        {"eh_boxes_21_22_zoom11.png", boxes21And22(onScreen.store(), 11)},
        {"eh_boxes_21_22_zoom13.png", boxes21And22(onScreen13.store(), 13)},
    };
    int status = 0;
    for (const auto& picture : pictures) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(picture.name));
        if (picture.image.save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "Das Bild %s kann nicht geschrieben werden.\n", qPrintable(path));
            status = 1;
        }
    }
    return status;
}

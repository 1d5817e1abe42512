#pragma once

// Shared by the rendering tests of the Einheitspapier sheets: a document whose field store
// has its screen fonts (it needs an editor for that), and the drawing of one sheet, blank
// form and texts, in the order the view draws them.

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "forms/model/FieldEditor.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "platform/render/Canvas.h"
#include "platform/render/QPainterCanvas.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <QImage>
#include <QPainter>

#include <span>

// The store asks an editor for the text of the box it leaves; this one has none.
using SilentEditor = FakeFieldEditor;

// A document with the screen fonts of a zoom, as the view's first paint leaves it.
struct ShownDocument {
    explicit ShownDocument(int zoom, int dpi = 96)
    {
        document.FieldStore().InitFieldEdit(&editor, 120, &document, 132, DeviceMetrics{dpi, dpi}, zoom, 0xFF0000,
                                            0xD1FFDE);
        EhFieldFormats::SetEditorAlignments(document.FieldStore());
    }
    CKqEditWindow& store() { return document.FieldStore(); }

    CEinheitspapierDoc document{noSettings()};
    SilentEditor editor;
};

inline EhSheetTextInputs DefaultTextInputs(int zoom, int formType)
{
    return {zoom,
            formType,
            0xFF0000,
            {DefaultFieldDef_EH1.data(), DefaultFieldDef_EH1.size()},
            {DefaultFieldDef_EH2.data(), DefaultFieldDef_EH2.size()}};
}

// One page as the view draws it: the grey beside the paper, the blank form, the texts and,
// on the first sheet, the input-tax cross.
inline void DrawPage(Canvas& canvas, CKqEditWindow& store, const EhBlankFormPainter& form,
                     const EhSheetTextInputs& texts, int page)
{
    EhSheetTextPainter(store, texts).DrawPage(canvas, form, page);
}

// An image of a page at a resolution (254 dpi: one pixel per 0.1 mm at zoom 10).
// The first sheet's field definitions may be given (the stamp boxes switched on).
inline QImage RenderPage(CKqEditWindow& store, const EhBlankFormInputs& inputs, int page, int dpi,
                         std::span<const uint8_t> firstSheetDefinitions = {})
{
    const MetricMapper mapper(dpi, dpi);
    const int z = inputs.zoom;
    QImage image(mapper.lengthToDeviceX(2150 * z / 10), mapper.lengthToDeviceY(3050 * z / 10), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter, mapper, false);
    EhSheetTextInputs texts = DefaultTextInputs(z, inputs.FormType);
    if (!firstSheetDefinitions.empty())
        texts.FieldDef_EH1 = firstSheetDefinitions;
    DrawPage(canvas, store, EhBlankFormPainter(inputs), texts, page);
    return image;
}

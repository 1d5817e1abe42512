/*
 * Picks the form that File New creates. OnInitDialog gives each picture button its normal, pressed
 * and focused artwork, sized to the button and scaled by the screen's pixel ratio. The choice
 * comes back through Kind, either from a click (OnCommand) or from Enter (OnOK).
 */
#include "shell/widgets/CDlgNew.h"

#include "platform/widgets/BitmapButton.h"
#include "resources/DialogTemplates.h"
#include "shell/widgets/NewDocumentArtwork.h"

CDlgNew::CDlgNew(QWidget* parent) : KwbDialog(DialogTemplates::NewDocument, parent) {}

int CDlgNew::kindOfButton(int controlId)
{
    // ButtonIds and ButtonKinds are parallel arrays: the position of an id selects its kind. For
    // example, 1016 gives 2 and 1011 gives KindDv1.
    for (size_t i = 0; i < ButtonIds.size(); ++i) {
        if (ButtonIds[i] == controlId)
            return ButtonKinds[i];
    }
    return -1;
}

BitmapButton* CDlgNew::button(int controlId) const
{
    return control<BitmapButton>(controlId);
}

bool CDlgNew::OnInitDialog()
{
    for (int id : ButtonIds) {
        BitmapButton* picture = button(id);
        // A picture button missing from the template is skipped.
        if (!picture)
            continue;
        const bool dv1 = kindOfButton(id) == KindDv1;
        const QSize size = picture->size();
        const qreal ratio = devicePixelRatioF();
        picture->LoadBitmaps(
            NewDocumentArtwork::bitmap(dv1 ? NewDocumentArtwork::Dv1Normal : NewDocumentArtwork::EhNormal, size, ratio),
            NewDocumentArtwork::bitmap(dv1 ? NewDocumentArtwork::Dv1Pressed : NewDocumentArtwork::EhPressed, size,
                                       ratio),
            NewDocumentArtwork::bitmap(dv1 ? NewDocumentArtwork::Dv1Focused : NewDocumentArtwork::EhFocused, size,
                                       ratio));
        // Resizes the button to its loaded bitmaps after all three are set.
        picture->SizeToContent();
    }
    return KwbDialog::OnInitDialog();
}

void CDlgNew::OnOK()
{
    // A button that is held down as well as focused does not count, as on Windows.
    for (int id : ButtonIds) {
        BitmapButton* picture = button(id);
        if (picture && picture == focusWidget() && !picture->isDown()) {
            Kind = kindOfButton(id);
            EndDialog(IdOk);
            return;
        }
    }
}

bool CDlgNew::OnCommand(int id)
{
    const int kind = kindOfButton(id);
    // Ids that are not picture buttons go to the base class, so OK, Cancel and Help keep their
    // usual handling.
    if (kind < 0)
        return KwbDialog::OnCommand(id);
    Kind = kind;
    EndDialog(IdOk);
    return true;
}

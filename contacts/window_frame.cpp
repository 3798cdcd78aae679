#include "contacts/window_frame.h"

#include "platform/ui/sui_form.h"

namespace tolvane {

QFont DesignedFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

SuiForm* MakeDialogFrame(QWidget* window, const QString& caption)
{
    auto* frame = new SuiForm(window);
    frame->SetCaption(caption);
    frame->SetTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    return frame;
}

} // namespace tolvane

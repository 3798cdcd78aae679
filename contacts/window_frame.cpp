#include "contacts/window_frame.h"

#include "platform/ui/skin_frame.h"

namespace tolvane {

QFont dialogFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

SkinFrame* makeDialogFrame(QWidget* window, const QString& caption)
{
    auto* frame = new SkinFrame(window);
    frame->setCaption(caption);
    frame->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    return frame;
}

} // namespace tolvane

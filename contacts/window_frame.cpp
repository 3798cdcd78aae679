/*
 * Shared builders for the contacts book's dialogs and record windows. They cover a pixel-sized
 * font, a skinned frame with title-bar buttons, size limits and push buttons of one fixed size.
 */
#include "contacts/window_frame.h"

#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QRect>

namespace tolvane {

QFont dialogFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The frame is a child of window, so the window owns it and deletes it.
SkinFrame* makeDialogFrame(QWidget* window, const QString& caption)
{
    auto* frame = new SkinFrame(window);
    frame->setCaption(caption);
    frame->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    return frame;
}

// Call this after the frame exists; it turns off resizing at the frame's edges and bounds the
// window to between 150×50 and 800×572.
void fixDialogBorder(QWidget* window, SkinFrame* frame)
{
    frame->setResizable(false);
    window->setMinimumSize(150, 50);
    window->setMaximumSize(800, 572);
}

// Every button gets kButtonSize, so callers give only the top-left corner.
SkinButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QPoint place)
{
    auto* button = new SkinButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(QRect(place, kButtonSize));
    return button;
}

} // namespace tolvane

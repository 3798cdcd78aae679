#pragma once
#include "platform/ui/skin_style.h"

#include <QRect>

class QPainter;

// The buttons a skinned title bar can carry. The control box is the window-menu button.
enum class TitleButton { ControlBox, Close, Maximize, Minimize, Custom };

enum class TitleButtonState { Normal, Hover, Pressed };

// The title bar's background across bar, in the style's gradient.
void paintTitleBar(QPainter& painter, const QRect& bar, const SkinStyle& look);

// One title-bar button in box; a maximise button of a maximised window shows the restore glyph.
void paintTitleButton(QPainter& painter, const QRect& box, TitleButton button, TitleButtonState state, bool maximized,
                      const SkinStyle& look);

#pragma once
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;
class SkinButton;
class SkinFrame;

namespace tolvane {

// The text font of the contacts book's dialog windows ("MS Sans Serif", sized in pixels).
QFont dialogFont(int pixels = 12, bool bold = false);

// The skinned frame of a dialog window: the frame's own WinXP look (border 3 in RGB (0, 44, 200),
// background and menu bar RGB (239, 235, 222), menu bar 22 high, the application icon), the
// window's caption, and the title-bar buttons control box, close and minimise.
SkinFrame* makeDialogFrame(QWidget* window, const QString& caption);

// A single border: the window's size keeps within its limits and the frame's edges do not resize.
void fixDialogBorder(QWidget* window, SkinFrame* frame);

// Every push button of the dialogs and the record windows has this size.
inline constexpr QSize kButtonSize(80, 27);

// A push button at its place on parent, in the window's font, with the object name of the member
// that holds it.
SkinButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QPoint place);

} // namespace tolvane

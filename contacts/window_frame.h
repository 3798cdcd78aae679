#pragma once
#include <QFont>
#include <QString>

class QWidget;
class SkinFrame;

namespace tolvane {

// The text font of the contacts book's dialog windows ("MS Sans Serif", sized in pixels).
QFont dialogFont(int pixels = 12, bool bold = false);

// The skinned frame of a dialog window: the frame's own WinXP look (border 3 in RGB (0, 44, 200),
// background and menu bar RGB (239, 235, 222), menu bar 22 high, the application icon), the
// window's caption, and the title-bar buttons control box, close and minimise.
SkinFrame* makeDialogFrame(QWidget* window, const QString& caption);

} // namespace tolvane

#pragma once
#include <QColor>
#include <QString>

#include <optional>

class QFrame;
class QLabel;
class QRect;
class QWidget;
class SkinButton;
class SkinEdit;
class SkinFrame;
class SkinListBox;

namespace tolvane {

// The parts that the account, password and find windows are made of alike. Each part gets the
// object name by which it is found, its member's name without the trailing underscore: the frame
// and the account list their own, the others the name given.

// The dialog frame with a fixed single border: the window's size keeps within its limits and
// its edges do not resize.
SkinFrame* makeFixedDialogFrame(QWidget* window, const QString& caption);

// A caption whose top-left corner stands at left, top, as wide and high as its text.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top);

// A button of the dialogs' size, 80 by 27, in their 12-pixel font.
SkinButton* makeDialogButton(QWidget* parent, const QString& name, const QString& caption, int left, int top);

// An edit that shows each typed character as '*', grey-bordered.
SkinEdit* makePasswordEdit(QWidget* parent, const QString& name, const QRect& geometry);

// The list of account names: bold, grey-bordered, one entry each 16 pixels, in the table's order;
// its background is color if given, else white.
SkinListBox* makeAccountList(QWidget* parent, const QRect& geometry, std::optional<QColor> color = std::nullopt);

// The raised panel that lies over the account list while its fields are typed; hidden at first.
QFrame* makeEntryPanel(QWidget* parent, const QString& name, const QRect& geometry);

} // namespace tolvane

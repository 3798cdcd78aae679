#pragma once
#include <QColor>
#include <QGradientStops>
#include <QSize>
#include <QString>

// The looks a skinned frame can take. Custom is no look of its own: a frame set to it keeps
// whatever it showed before.
enum class UIStyle { Custom = 0, MacOS = 1, WinXP = 2, DeepBlue = 3, Protein = 4, BlueGlass = 5 };

// How a title-bar button is shaped.
enum class TitleButtonShape { RoundedSquare, Circle, Square };

// A vertical two-colour face, top to bottom.
struct SkinFace {
    QColor top;
    QColor bottom;
};

// Everything a style decides about a skinned frame and its main menu. The title bar is drawn
// from these values; the sizes are in pixels.
struct SkinStyle {
    UIStyle style;
    QString name;

    // Frame.
    QColor borderColor;
    int borderWidth;
    QColor background; // the window's client colour, also the menu bar's
    QSize minimumSize;

    // Title bar: a vertical gradient across the whole width, the border rows included.
    QGradientStops titleGradient;
    QColor titleHighlight; // one light line under the top edge
    QColor titleText;

    // Title-bar buttons.
    TitleButtonShape buttonShape;
    SkinFace buttonFace; // control box, custom
    SkinFace minimizeFace;
    SkinFace maximizeFace;
    SkinFace closeFace;
    QColor buttonFrame;
    QColor glyph;

    // Main menu.
    QColor menuText;
    QColor menuBackground;
    QColor menuBorder;
    QColor menuSelectionFill;
    QColor menuSelectionBorder;
    QColor menuSelectedText;
    QColor menuDisabledText;
    QColor menuSeparator;
    QColor menuSideBar;
    int menuSideBarWidth;
    int menuItemHeight;
};

// The look of a style; nullptr for Custom, which has none.
const SkinStyle* skinStyle(UIStyle style);

// Style sheets that dress a menu bar (in the given bar colour) and its pop-up menus.
QString menuBarStyleSheet(const SkinStyle& look, const QColor& barColor);
QString popupMenuStyleSheet(const SkinStyle& look);

// Colour as a style-sheet value.
QString cssColor(const QColor& color);

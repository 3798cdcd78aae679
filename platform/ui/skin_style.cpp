/*
 * Defines the five built-in skins as SkinStyle values and turns a skin's menu colours into Qt
 * style sheets. Each look function fills one SkinStyle with designated initialisers. looks()
 * builds all five once into a function-local static table, so pointers returned by skinStyle stay
 * valid for the rest of the program. menuBarStyleSheet and popupMenuStyleSheet format a look's
 * colours, through cssColor, into sheets for QMenuBar and QMenu.
 */
#include "platform/ui/skin_style.h"

#include <algorithm>
#include <array>

namespace {

// Copies the pairs in the order given. Callers list positions rising from 0 to 1, the sorted order
// that QGradient::setStops requires.
QGradientStops stops(std::initializer_list<std::pair<qreal, QColor>> list)
{
    QGradientStops result;
    for (const auto& [at, color] : list)
        result.append({at, color});
    return result;
}

// The only look with a 1-pixel border and circular buttons. It is also the only one whose minimise
// and maximise faces differ from the generic face, and its menu item height is 21 rather than 22.
SkinStyle macLook()
{
    return {
        .style = UIStyle::MacOS,
        .name = QStringLiteral("MacOS"),
        .borderColor = QColor(150, 150, 150),
        .borderWidth = 1,
        .background = QColor(236, 236, 236),
        .minimumSize = QSize(125, 50),
        .titleGradient =
            stops({{0.0, QColor(242, 242, 242)}, {0.5, QColor(218, 218, 218)}, {1.0, QColor(196, 196, 196)}}),
        .titleHighlight = QColor(255, 255, 255),
        .titleText = QColor(30, 30, 30),
        .buttonShape = TitleButtonShape::Circle,
        .buttonFace = {QColor(200, 200, 204), QColor(150, 150, 156)},
        .minimizeFace = {QColor(255, 206, 80), QColor(222, 160, 24)},
        .maximizeFace = {QColor(128, 214, 104), QColor(48, 162, 40)},
        .closeFace = {QColor(255, 118, 106), QColor(212, 52, 44)},
        .buttonFrame = QColor(110, 110, 110),
        .glyph = QColor(60, 40, 30),
        .menuText = QColor(0, 0, 0),
        .menuBackground = QColor(248, 248, 248),
        .menuBorder = QColor(166, 166, 166),
        .menuSelectionFill = QColor(56, 117, 215),
        .menuSelectionBorder = QColor(40, 92, 190),
        .menuSelectedText = QColor(255, 255, 255),
        .menuDisabledText = QColor(160, 160, 160),
        .menuSeparator = QColor(214, 214, 214),
        .menuSideBar = QColor(248, 248, 248),
        .menuSideBarWidth = 22,
        .menuItemHeight = 21,
    };
}

// Minimise, maximise and the generic face share one blue gradient; only close differs. The last
// title stop equals the border colour, so the bar runs into the border.
SkinStyle xpLook()
{
    return {
        .style = UIStyle::WinXP,
        .name = QStringLiteral("WinXP"),
        .borderColor = QColor(0, 44, 200),
        .borderWidth = 3,
        .background = QColor(239, 235, 222),
        .minimumSize = QSize(125, 50),
        .titleGradient = stops({{0.0, QColor(0, 88, 238)},
                                {0.12, QColor(60, 148, 255)},
                                {0.3, QColor(0, 94, 245)},
                                {0.75, QColor(0, 76, 222)},
                                {1.0, QColor(0, 44, 200)}}),
        .titleHighlight = QColor(120, 180, 255),
        .titleText = QColor(255, 255, 255),
        .buttonShape = TitleButtonShape::RoundedSquare,
        .buttonFace = {QColor(92, 150, 252), QColor(22, 84, 228)},
        .minimizeFace = {QColor(92, 150, 252), QColor(22, 84, 228)},
        .maximizeFace = {QColor(92, 150, 252), QColor(22, 84, 228)},
        .closeFace = {QColor(236, 128, 96), QColor(196, 56, 22)},
        .buttonFrame = QColor(255, 255, 255),
        .glyph = QColor(255, 255, 255),
        .menuText = QColor(0, 0, 0),
        .menuBackground = QColor(252, 252, 249),
        .menuBorder = QColor(138, 134, 122),
        .menuSelectionFill = QColor(193, 210, 238),
        .menuSelectionBorder = QColor(49, 106, 197),
        .menuSelectedText = QColor(0, 0, 0),
        .menuDisabledText = QColor(172, 168, 153),
        .menuSeparator = QColor(197, 194, 184),
        .menuSideBar = QColor(239, 235, 222),
        .menuSideBarWidth = 22,
        .menuItemHeight = 22,
    };
}

// Square buttons with a light frame. As in the XP look, the title gradient ends in the border
// colour.
SkinStyle deepBlueLook()
{
    return {
        .style = UIStyle::DeepBlue,
        .name = QStringLiteral("DeepBlue"),
        .borderColor = QColor(16, 32, 84),
        .borderWidth = 3,
        .background = QColor(216, 224, 240),
        .minimumSize = QSize(125, 50),
        .titleGradient = stops({{0.0, QColor(78, 104, 170)}, {0.5, QColor(38, 60, 124)}, {1.0, QColor(16, 32, 84)}}),
        .titleHighlight = QColor(116, 146, 206),
        .titleText = QColor(255, 255, 255),
        .buttonShape = TitleButtonShape::Square,
        .buttonFace = {QColor(70, 96, 158), QColor(32, 52, 112)},
        .minimizeFace = {QColor(70, 96, 158), QColor(32, 52, 112)},
        .maximizeFace = {QColor(70, 96, 158), QColor(32, 52, 112)},
        .closeFace = {QColor(186, 64, 74), QColor(122, 22, 32)},
        .buttonFrame = QColor(150, 172, 222),
        .glyph = QColor(255, 255, 255),
        .menuText = QColor(10, 20, 50),
        .menuBackground = QColor(240, 244, 252),
        .menuBorder = QColor(16, 32, 84),
        .menuSelectionFill = QColor(60, 90, 160),
        .menuSelectionBorder = QColor(16, 32, 84),
        .menuSelectedText = QColor(255, 255, 255),
        .menuDisabledText = QColor(150, 155, 172),
        .menuSeparator = QColor(170, 180, 206),
        .menuSideBar = QColor(178, 192, 226),
        .menuSideBarWidth = 22,
        .menuItemHeight = 22,
    };
}

// A light title bar with dark title text and glyphs. The close face is orange and the menu
// selection is a pale amber.
SkinStyle proteinLook()
{
    return {
        .style = UIStyle::Protein,
        .name = QStringLiteral("Protein"),
        .borderColor = QColor(110, 114, 104),
        .borderWidth = 3,
        .background = QColor(228, 228, 220),
        .minimumSize = QSize(125, 50),
        .titleGradient = stops({{0.0, QColor(248, 248, 242)},
                                {0.45, QColor(216, 218, 208)},
                                {0.55, QColor(190, 192, 180)},
                                {1.0, QColor(140, 144, 132)}}),
        .titleHighlight = QColor(255, 255, 255),
        .titleText = QColor(30, 30, 30),
        .buttonShape = TitleButtonShape::RoundedSquare,
        .buttonFace = {QColor(252, 252, 248), QColor(194, 196, 186)},
        .minimizeFace = {QColor(252, 252, 248), QColor(194, 196, 186)},
        .maximizeFace = {QColor(252, 252, 248), QColor(194, 196, 186)},
        .closeFace = {QColor(252, 184, 128), QColor(214, 108, 48)},
        .buttonFrame = QColor(110, 114, 104),
        .glyph = QColor(50, 50, 50),
        .menuText = QColor(0, 0, 0),
        .menuBackground = QColor(248, 248, 244),
        .menuBorder = QColor(110, 114, 104),
        .menuSelectionFill = QColor(255, 214, 140),
        .menuSelectionBorder = QColor(214, 140, 50),
        .menuSelectedText = QColor(0, 0, 0),
        .menuDisabledText = QColor(160, 160, 150),
        .menuSeparator = QColor(200, 200, 190),
        .menuSideBar = QColor(216, 218, 208),
        .menuSideBarWidth = 22,
        .menuItemHeight = 22,
    };
}

// A light blue bar whose gradient ends in the border colour. The selected menu text keeps the
// normal text colour against the pale selection fill.
SkinStyle blueGlassLook()
{
    return {
        .style = UIStyle::BlueGlass,
        .name = QStringLiteral("BlueGlass"),
        .borderColor = QColor(72, 120, 184),
        .borderWidth = 3,
        .background = QColor(226, 236, 248),
        .minimumSize = QSize(125, 50),
        .titleGradient = stops({{0.0, QColor(214, 233, 253)},
                                {0.48, QColor(170, 206, 246)},
                                {0.52, QColor(124, 174, 234)},
                                {1.0, QColor(72, 120, 184)}}),
        .titleHighlight = QColor(255, 255, 255),
        .titleText = QColor(8, 40, 96),
        .buttonShape = TitleButtonShape::RoundedSquare,
        .buttonFace = {QColor(244, 250, 255), QColor(150, 190, 240)},
        .minimizeFace = {QColor(244, 250, 255), QColor(150, 190, 240)},
        .maximizeFace = {QColor(244, 250, 255), QColor(150, 190, 240)},
        .closeFace = {QColor(255, 196, 186), QColor(222, 82, 70)},
        .buttonFrame = QColor(72, 120, 184),
        .glyph = QColor(20, 50, 110),
        .menuText = QColor(8, 30, 70),
        .menuBackground = QColor(244, 249, 255),
        .menuBorder = QColor(72, 120, 184),
        .menuSelectionFill = QColor(180, 214, 250),
        .menuSelectionBorder = QColor(72, 120, 184),
        .menuSelectedText = QColor(8, 30, 70),
        .menuDisabledText = QColor(150, 164, 184),
        .menuSeparator = QColor(180, 200, 225),
        .menuSideBar = QColor(200, 222, 248),
        .menuSideBarWidth = 22,
        .menuItemHeight = 22,
    };
}
const std::array<SkinStyle, 5>& looks()
{
    // Built on first call; C++ guarantees one initialisation even with several threads. Every
    // entry has a distinct style, so the order only decides search order.
    static const std::array<SkinStyle, 5> table = {macLook(), xpLook(), deepBlueLook(), proteinLook(), blueGlassLook()};
    return table;
}

} // namespace

// A linear search over the five looks. It returns the table entry itself, never a copy, so the
// result must not be freed.
const SkinStyle* skinStyle(UIStyle style)
{
    for (const SkinStyle& look : looks())
        if (look.style == style)
            return &look;
    // Reached for any UIStyle without a table entry, such as Custom; callers must check for
    // nullptr.
    return nullptr;
}

QString cssColor(const QColor& color)
{
    // Only the red, green and blue channels go into the sheet, so a translucent colour comes out
    // opaque.
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// barColor is taken apart from the look, so a frame's own menu-bar colour can override the
// style's.
QString menuBarStyleSheet(const SkinStyle& look, const QColor& barColor)
{
    // Every item carries a transparent 1-pixel border, so the selected border replaces it without
    // shifting the items. The six-string arg fills %1 to %6 in one pass.
    return QStringLiteral("QMenuBar { background: %1; color: %2; border: none; spacing: 0px; padding: 0px; }"
                          "QMenuBar::item { background: transparent; padding: 1px 6px; margin: 0px;"
                          " border: 1px solid transparent; }"
                          "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; color: %4;"
                          " border: 1px solid %5; }"
                          "QMenuBar::item:disabled { color: %6; }")
        .arg(cssColor(barColor), cssColor(look.menuText), cssColor(look.menuSelectionFill),
             cssColor(look.menuSelectedText), cssColor(look.menuSelectionBorder), cssColor(look.menuDisabledText));
}

QString popupMenuStyleSheet(const SkinStyle& look)
{
    // The side band is each row's left border, so it runs unbroken down the menu; the selection
    // box draws its own frame beside it.
    const int band = look.menuSideBarWidth;
    // A fixed guess at the text height; the padding below is sized from it, not from the real
    // font.
    const int textHeight = 14; // the menu font's line height, near enough
    // Centres the text in the item height, with 1 pixel of border above and below. For 22: (22 -
    // 14 - 2) / 2 = 3, and 14 + 2·3 + 2 = 22. For 21 it truncates to 2, so rows come out 20 high.
    // Heights under 16 would go negative and are clamped to 0.
    const int padding = std::max(0, (look.menuItemHeight - textHeight - 2) / 2);
    // Each chained arg replaces the lowest placeholder number still left: the first fills %1 to
    // %3, then band fills %4, the side-bar colour %5 and padding %6, and the last call fills %7 to
    // %11. The selected item changes only its top, bottom and right borders, so the left band
    // stays unbroken. Separators repeat the band (%4, %5) and draw a thin line between stops 0.4
    // and 0.6 of their 5-pixel height.
    return QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 0px; }"
                          "QMenu::item { color: %3; background: transparent; border-left: %4px solid %5;"
                          " border-top: 1px solid transparent; border-bottom: 1px solid transparent;"
                          " border-right: 1px solid transparent; padding: %6px 24px %6px 2px; }"
                          "QMenu::item:selected { color: %7; background: %8; border-top: 1px solid %9;"
                          " border-bottom: 1px solid %9; border-right: 1px solid %9; }"
                          "QMenu::item:disabled { color: %10; }"
                          "QMenu::separator { height: 5px; border-left: %4px solid %5; margin: 0px;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.39 %1,"
                          " stop:0.4 %11, stop:0.6 %11, stop:0.61 %1, stop:1 %1); }"
                          "QMenu::indicator { width: 13px; height: 13px; subcontrol-origin: border; "
                          "subcontrol-position: left center; left: 4px; }"
                          "QMenu::right-arrow { right: 6px; }")
        .arg(cssColor(look.menuBackground), cssColor(look.menuBorder), cssColor(look.menuText))
        .arg(band)
        .arg(cssColor(look.menuSideBar))
        .arg(padding)
        .arg(cssColor(look.menuSelectedText), cssColor(look.menuSelectionFill), cssColor(look.menuSelectionBorder),
             cssColor(look.menuDisabledText), cssColor(look.menuSeparator));
}

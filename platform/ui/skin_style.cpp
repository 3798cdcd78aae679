#include "platform/ui/skin_style.h"

#include <algorithm>
#include <array>

namespace {

QGradientStops stops(std::initializer_list<std::pair<qreal, QColor>> list)
{
    QGradientStops result;
    for (const auto& [at, color] : list)
        result.append({at, color});
    return result;
}

const std::array<SkinStyle, 5>& looks()
{
    static const std::array<SkinStyle, 5> table = {{
        {
            UIStyle::MacOS,
            QStringLiteral("MacOS"),
            QColor(150, 150, 150),
            1,
            QColor(236, 236, 236),
            QSize(125, 50),
            stops({{0.0, QColor(242, 242, 242)}, {0.5, QColor(218, 218, 218)}, {1.0, QColor(196, 196, 196)}}),
            QColor(255, 255, 255),
            QColor(30, 30, 30),
            TitleButtonShape::Circle,
            {QColor(200, 200, 204), QColor(150, 150, 156)},
            {QColor(255, 206, 80), QColor(222, 160, 24)},
            {QColor(128, 214, 104), QColor(48, 162, 40)},
            {QColor(255, 118, 106), QColor(212, 52, 44)},
            QColor(110, 110, 110),
            QColor(60, 40, 30),
            QColor(0, 0, 0),
            QColor(248, 248, 248),
            QColor(166, 166, 166),
            QColor(56, 117, 215),
            QColor(40, 92, 190),
            QColor(255, 255, 255),
            QColor(160, 160, 160),
            QColor(214, 214, 214),
            QColor(248, 248, 248),
            22,
            21,
        },
        {
            UIStyle::WinXP,
            QStringLiteral("WinXP"),
            QColor(0, 44, 200),
            3,
            QColor(239, 235, 222),
            QSize(125, 50),
            stops({{0.0, QColor(0, 88, 238)},
                   {0.12, QColor(60, 148, 255)},
                   {0.3, QColor(0, 94, 245)},
                   {0.75, QColor(0, 76, 222)},
                   {1.0, QColor(0, 44, 200)}}),
            QColor(120, 180, 255),
            QColor(255, 255, 255),
            TitleButtonShape::RoundedSquare,
            {QColor(92, 150, 252), QColor(22, 84, 228)},
            {QColor(92, 150, 252), QColor(22, 84, 228)},
            {QColor(92, 150, 252), QColor(22, 84, 228)},
            {QColor(236, 128, 96), QColor(196, 56, 22)},
            QColor(255, 255, 255),
            QColor(255, 255, 255),
            QColor(0, 0, 0),
            QColor(252, 252, 249),
            QColor(138, 134, 122),
            QColor(193, 210, 238),
            QColor(49, 106, 197),
            QColor(0, 0, 0),
            QColor(172, 168, 153),
            QColor(197, 194, 184),
            QColor(239, 235, 222),
            22,
            22,
        },
        {
            UIStyle::DeepBlue,
            QStringLiteral("DeepBlue"),
            QColor(16, 32, 84),
            3,
            QColor(216, 224, 240),
            QSize(125, 50),
            stops({{0.0, QColor(78, 104, 170)}, {0.5, QColor(38, 60, 124)}, {1.0, QColor(16, 32, 84)}}),
            QColor(116, 146, 206),
            QColor(255, 255, 255),
            TitleButtonShape::Square,
            {QColor(70, 96, 158), QColor(32, 52, 112)},
            {QColor(70, 96, 158), QColor(32, 52, 112)},
            {QColor(70, 96, 158), QColor(32, 52, 112)},
            {QColor(186, 64, 74), QColor(122, 22, 32)},
            QColor(150, 172, 222),
            QColor(255, 255, 255),
            QColor(10, 20, 50),
            QColor(240, 244, 252),
            QColor(16, 32, 84),
            QColor(60, 90, 160),
            QColor(16, 32, 84),
            QColor(255, 255, 255),
            QColor(150, 155, 172),
            QColor(170, 180, 206),
            QColor(178, 192, 226),
            22,
            22,
        },
        {
            UIStyle::Protein,
            QStringLiteral("Protein"),
            QColor(110, 114, 104),
            3,
            QColor(228, 228, 220),
            QSize(125, 50),
            stops({{0.0, QColor(248, 248, 242)},
                   {0.45, QColor(216, 218, 208)},
                   {0.55, QColor(190, 192, 180)},
                   {1.0, QColor(140, 144, 132)}}),
            QColor(255, 255, 255),
            QColor(30, 30, 30),
            TitleButtonShape::RoundedSquare,
            {QColor(252, 252, 248), QColor(194, 196, 186)},
            {QColor(252, 252, 248), QColor(194, 196, 186)},
            {QColor(252, 252, 248), QColor(194, 196, 186)},
            {QColor(252, 184, 128), QColor(214, 108, 48)},
            QColor(110, 114, 104),
            QColor(50, 50, 50),
            QColor(0, 0, 0),
            QColor(248, 248, 244),
            QColor(110, 114, 104),
            QColor(255, 214, 140),
            QColor(214, 140, 50),
            QColor(0, 0, 0),
            QColor(160, 160, 150),
            QColor(200, 200, 190),
            QColor(216, 218, 208),
            22,
            22,
        },
        {
            UIStyle::BlueGlass,
            QStringLiteral("BlueGlass"),
            QColor(72, 120, 184),
            3,
            QColor(226, 236, 248),
            QSize(125, 50),
            stops({{0.0, QColor(214, 233, 253)},
                   {0.48, QColor(170, 206, 246)},
                   {0.52, QColor(124, 174, 234)},
                   {1.0, QColor(72, 120, 184)}}),
            QColor(255, 255, 255),
            QColor(8, 40, 96),
            TitleButtonShape::RoundedSquare,
            {QColor(244, 250, 255), QColor(150, 190, 240)},
            {QColor(244, 250, 255), QColor(150, 190, 240)},
            {QColor(244, 250, 255), QColor(150, 190, 240)},
            {QColor(255, 196, 186), QColor(222, 82, 70)},
            QColor(72, 120, 184),
            QColor(20, 50, 110),
            QColor(8, 30, 70),
            QColor(244, 249, 255),
            QColor(72, 120, 184),
            QColor(180, 214, 250),
            QColor(72, 120, 184),
            QColor(8, 30, 70),
            QColor(150, 164, 184),
            QColor(180, 200, 225),
            QColor(200, 222, 248),
            22,
            22,
        },
    }};
    return table;
}

} // namespace

const SkinStyle* skinStyle(UIStyle style)
{
    for (const SkinStyle& look : looks())
        if (look.style == style)
            return &look;
    return nullptr;
}

QString cssColor(const QColor& color)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString menuBarStyleSheet(const SkinStyle& look, const QColor& barColor)
{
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
    const int textHeight = 14; // the menu font's line height, near enough
    const int padding = std::max(0, (look.menuItemHeight - textHeight - 2) / 2);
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

/*
 * Builds a flat style sheet from the application palette and applies it to a window's menu bars,
 * tool bars and push buttons, and to pop-up menus registered with addMenu. setActive pushes the
 * sheet out, or an empty one that clears it. Widgets are found when setActive is called, so
 * children created later get no sheet until the next call. Registered menus are kept as QPointers,
 * so a deleted menu is skipped rather than touched.
 */
#include "fortune/flat_look.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>

namespace augurel {
namespace {

QString css(const QColor& color)
{
    // HexRgb gives #rrggbb and drops alpha, so colours are written as opaque.
    return color.name(QColor::HexRgb);
}

// color over white at percent opacity.
QColor lightened(const QColor& color, int percent)
{
    // Blends each channel toward white: 255 − (255 − c) × p / 100 in integer maths. With p = 30, a
    // channel of 0 becomes 255 − 76 = 179 and a channel of 200 becomes 255 − 16 = 239.
    const auto mix = [percent](int channel) { return 255 - (255 - channel) * percent / 100; };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

} // namespace

void FlatLook::addMenu(QMenu* menu)
{
    // The menu is registered even while inactive, so a later setActive(true) styles it.
    menus_.emplace_back(menu);
    if (active_)
        menu->setStyleSheet(styleSheet());
}

void FlatLook::setActive(bool active)
{
    active_ = active;
    // An empty sheet removes what an earlier activation set, returning the widgets to the default
    // style.
    const QString sheet = active ? styleSheet() : QString();
    // owner_ is a QPointer; after the owner is deleted, only the registered menus are updated.
    if (owner_) {
        for (QWidget* bar : owner_->findChildren<QMenuBar*>())
            bar->setStyleSheet(sheet);
        for (QWidget* bar : owner_->findChildren<QToolBar*>())
            bar->setStyleSheet(sheet);
        for (QWidget* button : owner_->findChildren<QPushButton*>())
            button->setStyleSheet(sheet);
    }
    for (const auto& menu : menus_)
        if (menu)
            menu->setStyleSheet(sheet);
}

QString FlatLook::styleSheet() const
{
    // Colours are read from the palette on every call, so a palette change appears at the next
    // setActive.
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor menuText = palette.color(QPalette::WindowText);
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
    // With the default dimLevel of 30, the selection colour is the highlight at 30% over white, a
    // pale tint.
    const QColor selection = lightened(highlight, dimLevel);
    // darker(130) divides the face's brightness by 1.3 for the menu border and separator lines.
    const QColor line = face.darker(130);
    const QString font = QStringLiteral("font-family: \"WenQuanYi Micro Hei\"; font-size: 12px;");

    // Placeholders: %1 face, %2 highlight, %3 text, %4 disabled text, %5 selection, %6 font, %7
    // line, %8 icon column width.
    return QStringLiteral(
               "QMenuBar { background: %1; %6 }"
               "QMenuBar::item { background: transparent; color: %3; padding: 3px 6px; border: 1px solid transparent; }"
               "QMenuBar::item:selected, QMenuBar::item:pressed { background: %5; border: 1px solid %2; }"
               "QMenu { background: %1; border: 1px solid %7; padding: 1px; %6 }"
               "QMenu::item { color: %3; padding: 4px 18px 4px %8px; border: 1px solid transparent; }"
               "QMenu::item:selected { background: %5; border: 1px solid %2; color: %3; }"
               "QMenu::item:disabled { color: %4; }"
               "QMenu::icon { padding-left: 4px; }"
               "QMenu::separator { height: 1px; background: %7; margin: 3px 2px 3px %8px; }"
               "QToolBar { background: %1; border: none; spacing: 0px; padding: 0px; }"
               "QToolBar::separator { width: 8px; background: transparent; }"
               "QToolButton { background: transparent; border: 1px solid transparent; }"
               "QToolButton:hover { background: %5; border: 1px solid %2; }"
               "QToolButton:pressed { background: %2; }"
               "QPushButton { background: %1; color: %3; border: 1px solid %7; }"
               "QPushButton:hover, QPushButton:focus { border: 1px solid %2; }"
               "QPushButton:pressed { background: %5; }"
               "QPushButton:disabled { color: %4; }")
        .arg(css(face), css(highlight), css(menuText), css(disabled), css(selection), font, css(line))
        .arg(iconWidth + 6);
}

} // namespace augurel

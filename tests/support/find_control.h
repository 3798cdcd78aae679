#pragma once
#include "platform/ui/menu_item.h"

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// A window's control, found by its object name (the name of the window's member that holds it).
// A control that is not there, or not of that type, throws, so the test fails naming it rather
// than crashing on a null pointer.
template <typename Control> Control* control(const QObject& window, const char* name)
{
    if (auto* found = window.findChild<Control*>(QString::fromLatin1(name)))
        return found;
    throw std::runtime_error(std::string("no control named ") + name + " of the asked type in " +
                             window.objectName().toStdString());
}

template <typename Control> Control* control(const QObject* window, const char* name)
{
    return control<Control>(*window, name);
}

// An item of a menu tree, found under root by its name (the name of the window's member that
// holds it); throws when there is none, as control() does.
inline MenuItem* menuItem(const MenuItem& root, const char* name)
{
    if (MenuItem* found = root.find(QString::fromLatin1(name)))
        return found;
    throw std::runtime_error(std::string("no menu item named ") + name + " under " + root.name().toStdString());
}

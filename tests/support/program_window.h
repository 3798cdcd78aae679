#pragma once
#include <QApplication>
#include <QWidget>

// The program's top-level window of that class while it exists, null when there is none: for
// tests and benchmarks that run a program's whole start-up, whose windows are its own.
template <typename Window> Window* programWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    return nullptr;
}

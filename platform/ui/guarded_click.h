#pragma once
#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QObject>

// Runs window's handler when button is clicked, under the default error box as every handler
// runs. The connection lives as long as the window.
template <typename Window> void onClick(QAbstractButton* button, Window* window, void (Window::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [window, handler] { Application::instance().guard([window, handler] { (window->*handler)(); }); });
}

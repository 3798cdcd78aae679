#pragma once
#include "platform/os/desktop.h"

// The whole real desktop: SystemDesktop's programs and addresses, and the widgets that
// platform/os cannot show (the file dialog, the about box, the beep). The application object
// makes it the real desktop (DesktopSeam::setReal) when it is made.
class WidgetDesktop : public SystemDesktop {
public:
    QString chooseFile(const FileChoice& choice) override;
    void showAbout(const QString& title, const QString& otherText, const QIcon& icon) override;
    void beep() override;
};

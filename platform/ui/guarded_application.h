#pragma once
#include <QApplication>

// The Qt application object of every program. Handlers run under Application::guard; this is the
// net under them: an error that leaves any event handler, timer or signal anyway is shown in the
// default error box at the event's edge, so it never unwinds through Qt or the system's event
// loop (which would end the program) and the program goes on. Made first, it also lets a write
// past the file-size limit fail with an error instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

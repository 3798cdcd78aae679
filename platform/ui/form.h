#pragma once
#include <QPointer>

#include <QWidget>

#include <initializer_list>

class QEventLoop;

// The base of every window of the programs. A form is created once and kept: closing it (from
// code, by its frame's close button or by the window manager) only hides it, and the next show
// finds it as it was. Only the application's main form ends the program when it closes.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window's title, the one the window manager and task bar show.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Shows the window and brings it to the front; a visible window only comes to the front.
    void bringToFront();

    // Shows the window modally and returns when it hides. A window that is already visible is
    // refused with Error("Cannot make a visible window modal", "EInvalidOperation") and stays
    // as it was.
    void showModal();

    void setVisible(bool visible) override;

    // Tab moves through the widgets in the order given, each to the next.
    static void chainTabOrder(std::initializer_list<QWidget*> widgets);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QEventLoop> modalLoop_;
};

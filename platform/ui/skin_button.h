#pragma once
#include <QPushButton>

// A skinned push button in the WinXP look (typically 80 x 27). It is
// pressed by a click, or by Space or Enter released while it has the focus, and then only when
// that key also went down on it: a key that moved the focus here on its way down does not press
// it on its way up.
class SkinButton : public QPushButton {
    Q_OBJECT
public:
    explicit SkinButton(QWidget* parent = nullptr);
    SkinButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int keyDown_ = 0; // the pressing key that went down here, 0 for none
};

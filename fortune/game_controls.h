#pragma once
#include "platform/ui/skin_controls.h"

#include <QStringList>
#include <QTextEdit>

#include <functional>

namespace augurel {

// A one-line edit whose onKeyPress sees every character key (printable characters,
// Backspace "\b", Enter "\r", Escape "\x1b") before the edit takes it; a handler that sets the
// key to the null character swallows it. The handler runs under the application's error box.
class KeyPressEdit : public SkinEdit {
    Q_OBJECT
public:
    explicit KeyPressEdit(QWidget* parent = nullptr);

    std::function<void(QChar& key)> onKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A memo that shows lines of text at a fixed line height and with blanks half as wide as a
// Chinese character, whatever the font's own spacing, so that lines centred with leading blanks
// fit and stay centred. Set the font before the lines.
class LinesMemo : public QTextEdit {
    Q_OBJECT
public:
    LinesMemo(int lineHeight, QWidget* parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList& lines);

private:
    int lineHeight_;
};

} // namespace augurel

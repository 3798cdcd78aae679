#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

// The skinned controls, in the WinXP look whatever style their window's frame shows. Each is
// its Qt widget with that look; the window code uses the widget's own interface (text(),
// setText(), setMaxLength(), setReadOnly(), clicked...) plus the few settings below.

// One-line edit with a border colour and a password character.
class SkinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SkinEdit(QWidget* parent = nullptr);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

    // The character that each character of the text shows as; a null character shows the text.
    // Any character will do ("@", "*", "|"...), not only the style's own mask.
    QChar passwordChar() const { return passwordChar_; }
    void setPasswordChar(QChar passwordChar);

private:
    void applyLook();

    QColor borderColor_;
    QChar passwordChar_;
};

// Multi-line edit with a border colour. Tab moves the focus on, as in a one-line edit; no
// scroll bars unless the window turns them on.
class SkinMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SkinMemo(QWidget* parent = nullptr);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

    // Long lines wrap at the memo's width (on by default).
    bool wordWrap() const { return lineWrapMode() != NoWrap; }
    void setWordWrap(bool wrap);

    // The text as lines; an empty memo has none.
    QStringList lines() const;
    void setLines(const QStringList& lines);

protected:
    bool event(QEvent* event) override;

private:
    void applyLook();

    QColor borderColor_;
};

// List of strings with a border and a background colour. The selection shows also while
// another control has the focus.
class SkinListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SkinListBox(QWidget* parent = nullptr);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

    // The text of the entry at index; an index with no entry (-1 for none selected) is an
    // Error "List index out of bounds (index)".
    QString itemText(int index) const;

private:
    void applyLook();

    QColor borderColor_;
    QColor color_;
    int itemHeight_ = 16;
};

// Drop-down list into which the user may also type. Its text stays exactly as typed: nothing
// completes it, nothing matched without regard to case replaces it, and Enter adds no item.
class SkinComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SkinComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SkinGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit SkinGroupBox(QWidget* parent = nullptr);
    explicit SkinGroupBox(const QString& caption, QWidget* parent = nullptr);
};

class SkinRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit SkinRadioButton(QWidget* parent = nullptr);
    explicit SkinRadioButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

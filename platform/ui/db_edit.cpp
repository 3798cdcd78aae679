#include "platform/ui/db_edit.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

constexpr int kUnlimitedLength = 32767; // QLineEdit's own default

// Line edits draw their password character from the style; this one answers with ours, and
// never shows a typed character unmasked for a moment.
class PasswordCharacterStyle : public QProxyStyle {
public:
    explicit PasswordCharacterStyle(QChar character)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), character_(character)
    {
    }
    void setCharacter(QChar character) { character_ = character; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar character_;
};

} // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedHere(); });
    updateInputAllowed();
}

DBEdit::~DBEdit() = default;

void DBEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateInputAllowed();
}

void DBEdit::SetPasswordChar(QChar character)
{
    passwordChar_ = character;
    if (character.isNull()) {
        setEchoMode(QLineEdit::Normal);
        if (passwordStyle_) {
            setStyle(nullptr);
            delete passwordStyle_;
            passwordStyle_ = nullptr;
        }
        return;
    }
    if (passwordStyle_) {
        static_cast<PasswordCharacterStyle*>(passwordStyle_)->setCharacter(character);
    } else {
        passwordStyle_ = new PasswordCharacterStyle(character);
        passwordStyle_->setParent(this);
        setStyle(passwordStyle_);
    }
    setEchoMode(QLineEdit::Password);
    update();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // With AutoEdit on, the first key that changes the text opens the row; the state change
    // then makes the edit writable before the key reaches it.
    if (!readOnly_ && !link_.Editing() && link_.WouldAutoEdit() && keyChangesText(event, false))
        Application::instance().guard([this] { link_.Edit(); });
    QLineEdit::keyPressEvent(event);
}

void DBEdit::showField()
{
    Field* field = link_.GetField();
    showing_ = true;
    try {
        setMaxLength(field && field->Size() > 0 ? field->Size() : kUnlimitedLength);
        const QString value = field ? QString::fromStdString(field->AsString()) : QString();
        // The same value again (a row opened for edit) keeps the cursor where the user has it.
        if (value != text()) {
            setText(value);
            setCursorPosition(0);
        }
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    updateInputAllowed();
}

void DBEdit::writeField()
{
    Field* field = link_.GetField();
    if (!field)
        return;
    const std::string typed = text().toStdString();
    if (typed != field->AsString())
        field->SetAsString(typed);
}

void DBEdit::updateInputAllowed()
{
    QLineEdit::setReadOnly(readOnly_ || !link_.Editing() || !link_.CanModify());
}

void DBEdit::textChangedHere()
{
    if (!showing_)
        link_.Modified();
}

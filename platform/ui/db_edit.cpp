#include "platform/ui/db_edit.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QValidator>

#include <algorithm>

// A line edit's own maximum length counts UTF-16 units, so it would cut a value of characters
// beyond the Basic Multilingual Plane at half its size. This limit counts characters as the
// database does. What is typed or pasted past it is cut at the cursor, as the line edit's own
// limit cuts it; the text before the change is remembered to tell what the change added.
class CharacterLimit : public QValidator {
public:
    explicit CharacterLimit(QObject* parent) : QValidator(parent) {}

    int limit() const { return limit_; }
    void setLimit(int limit, const QString& current)
    {
        limit_ = limit;
        accepted_ = current;
    }

    static qsizetype characters(const QString& text)
    {
        qsizetype n = 0;
        for (qsizetype i = 0; i < text.size(); ++i, ++n)
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        return n;
    }

    State validate(QString& input, int& pos) const override
    {
        qsizetype excess = limit_ > 0 ? characters(input) - limit_ : 0;
        if (excess > 0) {
            // The change ends at the cursor and begins where the text leaves the one before.
            qsizetype start = 0;
            while (start < pos && start < accepted_.size() && input[start] == accepted_[start])
                ++start;
            qsizetype cut = pos;
            for (; excess > 0 && cut > start; --excess) {
                --cut;
                if (cut > start && input[cut].isLowSurrogate() && input[cut - 1].isHighSurrogate())
                    --cut;
            }
            if (excess > 0)
                return Invalid;
            input.remove(cut, pos - cut);
            pos = int(cut);
        }
        accepted_ = input;
        return Acceptable;
    }

private:
    int limit_ = 0;
    mutable QString accepted_;
};

namespace {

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

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    limit_ = new CharacterLimit(this);
    setValidator(limit_);
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedHere(); });
    updateInputAllowed();
}

DBEdit::~DBEdit() = default;

int DBEdit::characterLimit() const
{
    return limit_->limit();
}

void DBEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateInputAllowed();
}

void DBEdit::setPasswordChar(QChar character)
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
    // With the source's autoEdit on, the first key that changes the text opens the row; the state change
    // then makes the edit writable before the key reaches it.
    if (!readOnly_ && !link_.editing() && link_.wouldAutoEdit() && keyChangesText(event, false))
        Application::instance().guard([this] { link_.edit(); });
    QLineEdit::keyPressEvent(event);
}

void DBEdit::showField()
{
    Field* field = link_.field();
    showing_ = true;
    try {
        const QString value = field ? QString::fromStdString(field->asString()) : QString();
        const int size = field ? field->size() : 0;
        limit_->setLimit(size > 0 ? std::max(size, int(CharacterLimit::characters(value))) : 0, text());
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
    Field* field = link_.field();
    if (!field)
        return;
    const std::string typed = text().toStdString();
    if (typed != field->asString())
        field->setAsString(typed);
}

void DBEdit::updateInputAllowed()
{
    QLineEdit::setReadOnly(readOnly_ || !link_.editing() || !link_.canModify());
}

void DBEdit::textChangedHere()
{
    if (!showing_)
        link_.modified();
}

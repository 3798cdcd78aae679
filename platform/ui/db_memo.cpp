#include "platform/ui/db_memo.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"

#include <QKeyEvent>

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            link_.modified();
    });
    updateInputAllowed();
}

DBMemo::~DBMemo() = default;

void DBMemo::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateInputAllowed();
}

QString DBMemo::text() const
{
    const_cast<DBMemo*>(this)->catchUp();
    return toPlainText();
}

void DBMemo::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    Application::instance().guard([this] { catchUp(); });
}

void DBMemo::catchUp()
{
    if (!behind_)
        return;
    behind_ = false;
    loadField();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    Application::instance().guard([this] { catchUp(); });
    if (!readOnly_ && !link_.editing() && link_.wouldAutoEdit() && keyChangesText(event, true))
        Application::instance().guard([this] { link_.edit(); });
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::showField()
{
    if (!isVisible()) {
        behind_ = true;
        updateInputAllowed();
        return;
    }
    behind_ = false;
    loadField();
}

void DBMemo::loadField()
{
    Field* field = link_.field();
    showing_ = true;
    try {
        const QString value = field ? QString::fromStdString(field->asString()) : QString();
        // The same value again (a row opened for edit) keeps the cursor where the user has it.
        if (value != toPlainText())
            setPlainText(value);
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    updateInputAllowed();
}

void DBMemo::writeField()
{
    Field* field = link_.field();
    if (!field)
        return;
    const std::string typed = toPlainText().toStdString();
    if (typed != field->asString())
        field->setAsString(typed);
}

void DBMemo::updateInputAllowed()
{
    QPlainTextEdit::setReadOnly(readOnly_ || !link_.editing() || !link_.canModify());
}

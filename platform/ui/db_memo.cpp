#include "platform/ui/db_memo.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"

#include <QKeyEvent>

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            link_.Modified();
    });
    updateInputAllowed();
}

DBMemo::~DBMemo() = default;

void DBMemo::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateInputAllowed();
}

QString DBMemo::Text() const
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
    if (!readOnly_ && !link_.Editing() && link_.WouldAutoEdit() && keyChangesText(event, true))
        Application::instance().guard([this] { link_.Edit(); });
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
    Field* field = link_.GetField();
    showing_ = true;
    try {
        const QString value = field ? QString::fromStdString(field->AsString()) : QString();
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
    Field* field = link_.GetField();
    if (!field)
        return;
    const std::string typed = toPlainText().toStdString();
    if (typed != field->AsString())
        field->SetAsString(typed);
}

void DBMemo::updateInputAllowed()
{
    QPlainTextEdit::setReadOnly(readOnly_ || !link_.Editing() || !link_.CanModify());
}

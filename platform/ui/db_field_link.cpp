#include "platform/ui/db_field_link.h"

#include "platform/data/query.h"

#include <QKeyEvent>
#include <QKeySequence>

FieldDataLink::FieldDataLink(Handlers handlers) : handlers_(std::move(handlers)) {}

FieldDataLink::~FieldDataLink()
{
    if (source_)
        source_->RemoveLink(this);
}

void FieldDataLink::SetSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->RemoveLink(this);
    source_ = source;
    if (source_)
        source_->AddLink(this);
    Reset();
    requireField();
}

void FieldDataLink::SetFieldName(const std::string& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    Reset();
    requireField();
}

// A control whose column the open result lacks would take no typing and store nothing without a
// word: binding it, or opening its dataset, fails instead with the dataset's error naming it.
void FieldDataLink::requireField() const
{
    if (!source_ || fieldName_.empty())
        return;
    Query* dataSet = source_->DataSet();
    if (dataSet && dataSet->Active())
        dataSet->FieldByName(fieldName_);
}

Field* FieldDataLink::GetField() const
{
    if (!source_ || fieldName_.empty())
        return nullptr;
    Query* dataSet = source_->DataSet();
    // A closing dataset still holds its fields while it tells its controls.
    if (!dataSet || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(fieldName_);
}

bool FieldDataLink::Editing() const
{
    if (!GetField())
        return false;
    const DataSetState state = source_->DataSet()->State();
    return state == DataSetState::Edit || state == DataSetState::Insert;
}

bool FieldDataLink::CanModify() const
{
    return GetField() && !source_->DataSet()->ReadOnly();
}

bool FieldDataLink::WouldAutoEdit() const
{
    return CanModify() && source_->AutoEdit;
}

bool FieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    return source_->Edit();
}

void FieldDataLink::Modified()
{
    if (Editing())
        modified_ = true;
}

void FieldDataLink::Reset()
{
    modified_ = false;
    if (handlers_.dataChange)
        handlers_.dataChange();
}

void FieldDataLink::DataSetChanged()
{
    Reset();
    requireField();
}

void FieldDataLink::RecordChanged(Field* field)
{
    // Another control's field, or a field assigned from code, leaves this control's change alone.
    if (field && field != GetField())
        return;
    Reset();
}

void FieldDataLink::StateChanged()
{
    // A row opens or closes here; a change typed into a row that is still open is kept.
    if (modified_ && Editing())
        return;
    Reset();
}

void FieldDataLink::UpdateRecord()
{
    if (!modified_ || !Editing())
        return;
    if (handlers_.updateData)
        handlers_.updateData();
    modified_ = false;
}

void FieldDataLink::DataSourceDestroyed()
{
    source_ = nullptr;
    Reset();
}

bool keyChangesText(const QKeyEvent* event, bool multiLine)
{
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Paste,           QKeySequence::Cut,
        QKeySequence::Undo,            QKeySequence::Redo,
        QKeySequence::Delete,          QKeySequence::Backspace,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : editing)
        if (event->matches(key))
            return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return multiLine;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || (multiLine && text.at(0) == u'\t'));
}

#include "platform/ui/db_field_link.h"

#include "platform/data/query.h"

#include <QKeyEvent>
#include <QKeySequence>

FieldDataLink::FieldDataLink(Handlers handlers) : handlers_(std::move(handlers)) {}

FieldDataLink::~FieldDataLink()
{
    if (source_)
        source_->removeLink(this);
}

void FieldDataLink::setSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source_)
        source_->addLink(this);
    reset();
    requireField();
}

void FieldDataLink::setFieldName(const std::string& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    reset();
    requireField();
}

// A control whose column the open result lacks would take no typing and store nothing without a
// word: binding it, or opening its dataset, fails instead with the dataset's error naming it.
void FieldDataLink::requireField() const
{
    if (!source_ || fieldName_.empty())
        return;
    Query* dataSet = source_->dataSet();
    if (dataSet && dataSet->active())
        dataSet->fieldByName(fieldName_);
}

Field* FieldDataLink::field() const
{
    if (!source_ || fieldName_.empty())
        return nullptr;
    Query* dataSet = source_->dataSet();
    // A closing dataset still holds its fields while it tells its controls.
    if (!dataSet || !dataSet->active())
        return nullptr;
    return dataSet->findField(fieldName_);
}

bool FieldDataLink::editing() const
{
    if (!field())
        return false;
    const DataSetState state = source_->dataSet()->state();
    return state == DataSetState::Edit || state == DataSetState::Insert;
}

bool FieldDataLink::canModify() const
{
    return field() && !source_->dataSet()->readOnly();
}

bool FieldDataLink::wouldAutoEdit() const
{
    return canModify() && source_->autoEdit;
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    return source_->edit();
}

void FieldDataLink::modified()
{
    if (editing())
        modified_ = true;
}

void FieldDataLink::reset()
{
    modified_ = false;
    if (handlers_.dataChange)
        handlers_.dataChange();
}

void FieldDataLink::dataSetChanged()
{
    reset();
    requireField();
}

void FieldDataLink::recordChanged(Field* field)
{
    // Another control's field, or a field assigned from code, leaves this control's change alone.
    if (field && field != this->field())
        return;
    reset();
}

void FieldDataLink::stateChanged()
{
    // A row opens or closes here; a change typed into a row that is still open is kept.
    if (modified_ && editing())
        return;
    reset();
}

void FieldDataLink::updateRecord()
{
    if (!modified_ || !editing())
        return;
    if (handlers_.updateData)
        handlers_.updateData();
    modified_ = false;
}

void FieldDataLink::dataSourceDestroyed()
{
    source_ = nullptr;
    reset();
}

bool keyChangesText(const QKeyEvent* event, bool multiLine)
{
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : editing)
        if (event->matches(key))
            return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return multiLine;
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || (multiLine && text.at(0) == u'\t'));
}

// Query: its life, its state and moves over the held rows, and the events its data sources get.
#include "platform/data/query.h"

#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/query_internal.h"
#include "platform/error.h"

#include <algorithm>

using namespace query_internal;

// sql_ and params_ keep a reference to this query; setConnection attaches it to the connection,
// and its close() does nothing yet because the query is still inactive.
Query::Query(std::string name, Connection* connection) : name_(std::move(name)), sql_(*this), params_(*this)
{
    setConnection(connection);
}

Query::~Query()
{
    if (connection_)
        connection_->detach(this);
    // The loop runs over a copy, so it stays valid if a source unregisters itself during the call.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->dataSetDestroyed();
}

void Query::setConnection(Connection* connection)
{
    // Closed first, so rows read through the old connection are never held under the new one.
    close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

[[noreturn]] void Query::fail(const std::string& message, bool prefixName, const char* className) const
{
    throw Error(prefixName ? name_ + ": " + message : message, className);
}

void Query::requireActive() const
{
    if (state_ == DataSetState::Inactive)
        fail("Cannot perform this operation on a closed dataset", true, kDatabaseError);
}

void Query::requireEditing() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        fail("Dataset not in edit or insert mode", true, kDatabaseError);
}

void Query::requireWritable() const
{
    requireActive();
    if (readOnly())
        fail("Cannot modify a read-only dataset", true, kDatabaseError);
}

// If an edit or insert is pending, data sources are first asked to write their controls' text into
// the fields. The edit is then posted if anything changed and cancelled if not, so moving away
// saves an edit.
void Query::checkBrowseMode()
{
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    notifyUpdateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void Query::setFlagsAfterReread()
{
    // Only an empty result stands at both ends at once.
    bof_ = eof_ = rows_.empty();
}

void Query::first()
{
    checkBrowseMode();
    current_ = 0;
    // After first(), BOF is set even when there are rows; the next prior() therefore does nothing.
    bof_ = true;
    eof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::last()
{
    checkBrowseMode();
    current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::next()
{
    checkBrowseMode();
    // At EOF next() does nothing and sends no event.
    if (eof_)
        return;
    bof_ = eof_ = false;
    // On the last row the position stays put and only EOF is set: with 3 rows and current_ 2,
    // current_ stays 2.
    if (current_ + 1 < int(rows_.size()))
        ++current_;
    else
        eof_ = true;
    notifyRecordChanged();
}

void Query::prior()
{
    checkBrowseMode();
    if (bof_)
        return;
    bof_ = eof_ = false;
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
    notifyRecordChanged();
}

void Query::moveTo(int row)
{
    checkBrowseMode();
    // An index outside the snapshot, or the row already current, is ignored without an event. This
    // happens after any pending edit was saved.
    if (row < 0 || row >= int(rows_.size()) || row == current_)
        return;
    current_ = row;
    bof_ = eof_ = false;
    notifyRecordChanged();
}

void Query::addDataSource(DataSource* source)
{
    // Adding a source twice keeps a single entry, so it gets each event once.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Query::removeDataSource(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Query::notifyDataSetChanged()
{
    // Events run over a copy of the list, so a source may add or remove sources while it handles
    // one.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyDataSetChanged();
}

void Query::notifyRecordChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyRecordChanged(nullptr);
}

void Query::notifyStateChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyStateChanged();
}

void Query::notifyUpdateRecord()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyUpdateRecord();
}

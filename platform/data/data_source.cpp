/*
 * Stands between one query and the links bound to it: setDataSet registers this source with the
 * query, the query calls the notify methods, and each is passed to every link; destroying either
 * side tells the other, so neither keeps a dangling pointer.
 */
#include "platform/data/data_source.h"

#include "platform/data/query.h"

#include <algorithm>
#include <exception>

DataSource::DataSource(Query* dataSet)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->removeDataSource(this);
    // A copy, since a link may call removeLink from dataSourceDestroyed.
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->dataSourceDestroyed();
}

void DataSource::setDataSet(Query* dataSet)
{
    // Rebinding the same query neither registers again nor notifies.
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->removeDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addDataSource(this);
    // Links are told even when the new query is null.
    notifyDataSetChanged();
}

bool DataSource::edit()
{
    if (!dataSet_ || !dataSet_->active())
        return false;
    const DataSetState s = dataSet_->state();
    // A row already in edit or insert takes typing without another edit call.
    if (s == DataSetState::Edit || s == DataSetState::Insert)
        return true;
    if (!autoEdit || dataSet_->readOnly())
        return false;
    dataSet_->edit();
    return true;
}

void DataSource::addLink(DataLink* link)
{
    // A link added twice is held once.
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// Each notification walks a copy: a control may unbind itself while it reacts. A control that
// fails (its field is missing) does not keep the others from showing the new rows; the first
// failure is raised once all have been told.
void DataSource::notifyDataSetChanged()
{
    std::exception_ptr failure;
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        try {
            link->dataSetChanged();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DataSource::notifyRecordChanged(Field* field)
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->recordChanged(field);
}

void DataSource::notifyStateChanged()
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->stateChanged();
}

void DataSource::notifyUpdateRecord()
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->updateRecord();
}

void DataSource::dataSetDestroyed()
{
    // Cleared first, so links that react see no query.
    dataSet_ = nullptr;
    notifyDataSetChanged();
}

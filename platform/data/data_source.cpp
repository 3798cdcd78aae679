#include "platform/data/data_source.h"

#include "platform/data/query.h"

#include <algorithm>
#include <exception>

DataSource::DataSource(Query* dataSet)
{
    SetDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->DataSourceDestroyed();
}

void DataSource::SetDataSet(Query* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    NotifyDataSetChanged();
}

bool DataSource::Edit()
{
    if (!dataSet_ || !dataSet_->Active())
        return false;
    const DataSetState s = dataSet_->State();
    if (s == DataSetState::Edit || s == DataSetState::Insert)
        return true;
    if (!AutoEdit || dataSet_->ReadOnly())
        return false;
    dataSet_->Edit();
    return true;
}

void DataSource::AddLink(DataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void DataSource::RemoveLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// Each notification walks a copy: a control may unbind itself while it reacts. A control that
// fails (its field is missing) does not keep the others from showing the new rows; the first
// failure is raised once all have been told.
void DataSource::NotifyDataSetChanged()
{
    std::exception_ptr failure;
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        try {
            link->DataSetChanged();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DataSource::NotifyRecordChanged(Field* field)
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->RecordChanged(field);
}

void DataSource::NotifyStateChanged()
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->StateChanged();
}

void DataSource::NotifyUpdateRecord()
{
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->UpdateRecord();
}

void DataSource::DataSetDestroyed()
{
    dataSet_ = nullptr;
    NotifyDataSetChanged();
}

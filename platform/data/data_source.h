#pragma once
#include <vector>

class Field;
class Query;

// A data-aware control (or anything else) bound to a data source. The query's events reach it
// through the source; the default reaction to each is nothing.
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void DataSetChanged() {}         // opened, closed, refreshed, rows added or removed
    virtual void RecordChanged(Field*) {}    // another current row (nullptr) or one field changed
    virtual void StateChanged() {}           // browse, edit, insert, inactive
    virtual void UpdateRecord() {}           // write the changed value into the row, it is about to be posted
    virtual void DataSourceDestroyed() {}
};

// Connects data-aware controls with a query. With AutoEdit off the controls take typing only
// while the query holds a row in insert or edit state that the program opened itself.
class DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* DataSet() const { return dataSet_; }
    void SetDataSet(Query* dataSet);

    bool AutoEdit = true;

    // Whether a control may take typing now; with AutoEdit on, starts editing the current row.
    bool Edit();

    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);

    // Called by the query.
    void NotifyDataSetChanged();
    void NotifyRecordChanged(Field* field);
    void NotifyStateChanged();
    void NotifyUpdateRecord();
    void DataSetDestroyed();

private:
    Query* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
};

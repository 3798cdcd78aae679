#pragma once
#include <vector>

class Field;
class Query;

// A data-aware control (or anything else) bound to a data source. The query's events reach it
// through the source; the default reaction to each is nothing.
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void dataSetChanged() {}      // opened, closed, refreshed, rows added or removed
    virtual void recordChanged(Field*) {} // another current row (nullptr) or one field changed
    virtual void stateChanged() {}        // browse, edit, insert, inactive
    virtual void updateRecord() {}        // write the changed value into the row, it is about to be posted
    virtual void dataSourceDestroyed() {}
};

// Connects data-aware controls with a query. With AutoEdit off the controls take typing only
// while the query holds a row in insert or edit state that the program opened itself.
class DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet);

    bool autoEdit = true;

    // Whether a control may take typing now; with AutoEdit on, starts editing the current row.
    bool edit();

    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    // Called by the query.
    void notifyDataSetChanged();
    void notifyRecordChanged(Field* field);
    void notifyStateChanged();
    void notifyUpdateRecord();
    void dataSetDestroyed();

private:
    Query* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
};

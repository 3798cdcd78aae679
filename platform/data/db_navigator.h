#pragma once
#include <functional>
#include <string>

class DataSource;
class Query;

// The data navigator, which has no widget: each action applies to the dataset of its data
// source, and only while that dataset is open. remove() asks first unless confirming deletes
// is off.
class DBNavigator {
public:
    explicit DBNavigator(DataSource* source = nullptr) : dataSource_(source) {}

    DataSource* dataSource() const { return dataSource_; }
    void setDataSource(DataSource* source) { dataSource_ = source; }

    bool confirmsDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove();
    void edit();
    void post();
    void cancel();
    void refresh();

    // The question asked before a delete ("Delete record?"); answers whether to go on.
    // The window layer installs the message-box seam here; a program without windows declines.
    using Confirmation = std::function<bool(const std::string& question)>;
    static void setConfirmation(Confirmation confirm);

private:
    // The dataset the actions apply to: none unless it is open.
    Query* openDataSet() const;
    // Runs action on that dataset, if there is one.
    void apply(void (Query::*action)());

    DataSource* dataSource_ = nullptr;
    bool confirmDelete_ = true;
};

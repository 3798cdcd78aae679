#pragma once
#include <functional>
#include <string>

class DataSource;

enum NavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

// The non-visual data navigator: each action applies to the dataset of its data source, and
// only while that dataset is open. Deleting asks first unless ConfirmDelete is off.
class DBNavigator {
public:
    explicit DBNavigator(DataSource* source = nullptr) : dataSource(source) {}

    DataSource* dataSource = nullptr;
    bool confirmDelete = true;
    bool visible = false;

    void btnClick(NavigateBtn button);

    // The question asked before a delete ("Delete record?"); answers whether to go on.
    // The window layer installs the message-box seam here; a program without windows declines.
    using Confirmation = std::function<bool(const std::string& question)>;
    static void setConfirmation(Confirmation confirm);
};

#pragma once
#include "contacts/contacts_windows.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBGrid;
class SkinButton;
class SkinFrame;

namespace tolvane {

class ContactsData;
class RecordBar;

// The table view: every contact of the shared contacts dataset in a read-only grid whose
// current row is the dataset's current record. It switches back to the field view and opens
// the find window.
class TableView : public Form {
    Q_OBJECT
public:
    TableView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~TableView() override = default;

    void refreshContacts();
    void openFindWindow();
    void showFieldView();

private:
    ContactsData& data_;             // the connection and the datasets this window shows
    const ContactsWindows& windows_; // the windows this one opens
    DBNavigator navigator_;

    SkinFrame* frame_ = nullptr;
    DBGrid* grid_ = nullptr;

    RecordBar* recordBar_ = nullptr;        // 首 条, 上一条, 下一条, 未 条
    SkinButton* refreshButton_ = nullptr;   // 刷 新
    SkinButton* findButton_ = nullptr;      // 查 询
    SkinButton* fieldViewButton_ = nullptr; // 以字段显示
    SkinButton* printButton_ = nullptr;     // 打 印 (no action)
};

} // namespace tolvane

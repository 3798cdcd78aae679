#pragma once
#include "contacts/contacts_windows.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBGrid;
class SkinButton;
class SkinFrame;

namespace tolvane {

class ContactsData;

// The table view: every contact of the shared contacts dataset in a read-only grid whose
// current row is the dataset's current record. It switches back to the field view and opens
// the find window.
class TableView : public Form {
    Q_OBJECT
public:
    TableView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~TableView() override = default;

    SkinFrame* frame = nullptr;
    DBGrid* grid = nullptr;

    SkinButton* firstButton = nullptr;     // 首 条
    SkinButton* priorButton = nullptr;     // 上一条
    SkinButton* nextButton = nullptr;      // 下一条
    SkinButton* lastButton = nullptr;      // 未 条
    SkinButton* refreshButton = nullptr;   // 刷 新
    SkinButton* findButton = nullptr;      // 查 询
    SkinButton* fieldViewButton = nullptr; // 以字段显示
    SkinButton* printButton = nullptr;     // 打 印 (no action)

    DBNavigator navigator;

    void goToFirst();
    void goToPrior();
    void goToNext();
    void goToLast();
    void refreshContacts();
    void openFindWindow();
    void showFieldView();

private:
    ContactsData& data_;             // the connection and the datasets this window shows
    const ContactsWindows& windows_; // the windows this one opens
};

} // namespace tolvane

#pragma once
#include "platform/ui/db_edit.h"
#include "platform/ui/form.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

class ContactsData;

// The account window: lists every account that existed at start-up, adds accounts through
// the main window's accounts query and its hidden navigator, and deletes the selected one.
// Passwords reach the accounts table only as hash strings.
class AccountWindow : public Form {
    Q_OBJECT
public:
    explicit AccountWindow(ContactsData& contactsData, QWidget* parent = nullptr);
    ~AccountWindow() override = default;

    SkinFrame* frame = nullptr;
    SkinButton* addButton = nullptr;     // 添加用户
    SkinButton* deleteButton = nullptr;  // 删除用户
    SkinButton* refreshButton = nullptr; // 刷新
    SkinButton* exitButton = nullptr;    // 退出
    SkinListBox* accountList = nullptr;
    QFrame* entryPanel = nullptr; // lies over the list while it shows
    QLabel* nameLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    QLabel* confirmationLabel = nullptr;
    SkinButton* okButton = nullptr;       // 确定
    SkinButton* cancelButton = nullptr;   // 取消
    DBEdit* nameEdit = nullptr;           // name of the new account
    DBEdit* passwordEdit = nullptr;       // its password
    SkinEdit* confirmationEdit = nullptr; // the password again

    void cancelNewAccount();
    void beginNewAccount();
    void storeNewAccount();
    void listAccounts();
    void closeWindow();
    void refreshAccounts();
    void deleteAccount();

private:
    ContactsData& data_; // the connection and the datasets this window shows
};

} // namespace tolvane

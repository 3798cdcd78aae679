#pragma once
#include "platform/ui/form.h"

class DBEdit;
class QFrame;
class QLabel;
class SkinButton;
class SkinEdit;
class SkinFrame;
class SkinListBox;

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

    void cancelNewAccount();
    void beginNewAccount();
    void storeNewAccount();
    void listAccounts();
    void closeWindow();
    void refreshAccounts();
    void deleteAccount();

private:
    void createFrame();
    void createAccountList();
    void createButtons();
    void createEntryPanel();
    void arrangeTabOrder();
    void connectButtons();

    void clearEntry();
    void enableButtons(bool enabled);

    ContactsData& data_; // the connection and the datasets this window shows

    SkinFrame* frame_ = nullptr;
    SkinButton* addButton_ = nullptr;     // 添加用户
    SkinButton* deleteButton_ = nullptr;  // 删除用户
    SkinButton* refreshButton_ = nullptr; // 刷新
    SkinButton* exitButton_ = nullptr;    // 退出
    SkinListBox* accountList_ = nullptr;
    QFrame* entryPanel_ = nullptr; // lies over the list while it shows
    QLabel* nameLabel_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLabel* confirmationLabel_ = nullptr;
    SkinButton* okButton_ = nullptr;       // 确定
    SkinButton* cancelButton_ = nullptr;   // 取消
    DBEdit* nameEdit_ = nullptr;           // name of the new account
    DBEdit* passwordEdit_ = nullptr;       // its password
    SkinEdit* confirmationEdit_ = nullptr; // the password again
};

} // namespace tolvane

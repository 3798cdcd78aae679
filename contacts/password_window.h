#pragma once
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class SkinButton;
class SkinEdit;
class SkinFrame;
class SkinListBox;

namespace tolvane {

class ContactsData;

// The password window: lists the accounts that existed at start-up and changes the password
// of the selected one when its old password is given. The new password is stored as a hash.
class PasswordWindow : public Form {
    Q_OBJECT
public:
    explicit PasswordWindow(ContactsData& contactsData, QWidget* parent = nullptr);
    ~PasswordWindow() override = default;

    void cancelChange();
    void changePassword();
    void beginChange();
    void closeWindow();
    void listAccounts();

private:
    void createFrame();
    void createButtons();
    void createAccountList();
    void createChangePanel();
    void arrangeTabOrder();
    void connectButtons();

    void clearPasswords();

    ContactsData& data_; // the connection and the datasets this window shows

    SkinFrame* frame_ = nullptr;
    SkinButton* changeButton_ = nullptr; // 修改
    SkinButton* exitButton_ = nullptr;   // 退出
    SkinListBox* accountList_ = nullptr;
    QFrame* changePanel_ = nullptr; // lies over the list while it shows
    SkinEdit* oldPasswordEdit_ = nullptr;
    SkinEdit* newPasswordEdit_ = nullptr;
    SkinButton* okButton_ = nullptr;     // 确定
    SkinButton* cancelButton_ = nullptr; // 取消
    QLabel* oldPasswordLabel_ = nullptr;
    QLabel* newPasswordLabel_ = nullptr;
    QLabel* confirmationLabel_ = nullptr;
    SkinEdit* confirmationEdit_ = nullptr; // the new password again
};

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

class ContactsData;

// The password window: lists the accounts that existed at start-up and changes the password
// of the selected one when its old password is given. The new password is stored as a hash.
class PasswordWindow : public Form {
    Q_OBJECT
public:
    explicit PasswordWindow(ContactsData& contactsData, QWidget* parent = nullptr);
    ~PasswordWindow() override = default;

    SkinFrame* frame = nullptr;
    SkinButton* changeButton = nullptr; // 修改
    SkinButton* exitButton = nullptr;   // 退出
    SkinListBox* accountList = nullptr;
    QFrame* changePanel = nullptr; // lies over the list while it shows
    SkinEdit* oldPasswordEdit = nullptr;
    SkinEdit* newPasswordEdit = nullptr;
    SkinButton* okButton = nullptr;     // 确定
    SkinButton* cancelButton = nullptr; // 取消
    QLabel* oldPasswordLabel = nullptr;
    QLabel* newPasswordLabel = nullptr;
    QLabel* confirmationLabel = nullptr;
    SkinEdit* confirmationEdit = nullptr; // the new password again

    void cancelChange();
    void changePassword();
    void beginChange();
    void closeWindow();
    void listAccounts();

private:
    ContactsData& data_; // the connection and the datasets this window shows
};

} // namespace tolvane

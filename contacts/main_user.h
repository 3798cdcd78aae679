#pragma once
#include "platform/ui/db_edit.h"
#include "platform/ui/form.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

// The account window: lists every account that existed at start-up, adds accounts through
// the main window's accounts query and its hidden navigator, and deletes the selected one.
// Passwords reach the accounts table only as hash strings.
class Tmain_user : public Form {
    Q_OBJECT
public:
    explicit Tmain_user(QWidget* parent = nullptr);
    ~Tmain_user() override;

    SkinFrame* suiForm1 = nullptr;
    SkinButton* suiButton1 = nullptr;  // 添加用户
    SkinButton* suiButton2 = nullptr;  // 删除用户
    SkinButton* suiButton3 = nullptr;  // 刷新
    SkinButton* suiButton4 = nullptr;  // 退出
    SkinListBox* suiListBox1 = nullptr;
    QFrame* Panel1 = nullptr;         // entry panel over the list
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    SkinButton* suiButton5 = nullptr;  // 确定
    SkinButton* suiButton6 = nullptr;  // 取消
    DBEdit* DBEdit1 = nullptr;        // name of the new account
    DBEdit* DBEdit2 = nullptr;        // its password
    SkinEdit* suiEdit1 = nullptr;      // the password again

    void suiButton6Click();
    void suiButton1Click();
    void suiButton5Click();
    void FormCreate();
    void suiButton4Click();
    void suiButton3Click();
    void suiButton2Click();
};

extern Tmain_user* main_user;

} // namespace tolvane

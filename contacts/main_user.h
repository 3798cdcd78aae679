#pragma once
#include "platform/ui/db_edit.h"
#include "platform/ui/form.h"
#include "platform/ui/sui_button.h"
#include "platform/ui/sui_controls.h"
#include "platform/ui/sui_form.h"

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

    SuiForm* suiForm1 = nullptr;
    SuiButton* suiButton1 = nullptr;  // 添加用户
    SuiButton* suiButton2 = nullptr;  // 删除用户
    SuiButton* suiButton3 = nullptr;  // 刷新
    SuiButton* suiButton4 = nullptr;  // 退出
    SuiListBox* suiListBox1 = nullptr;
    QFrame* Panel1 = nullptr;         // entry panel over the list
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    SuiButton* suiButton5 = nullptr;  // 确定
    SuiButton* suiButton6 = nullptr;  // 取消
    DBEdit* DBEdit1 = nullptr;        // name of the new account
    DBEdit* DBEdit2 = nullptr;        // its password
    SuiEdit* suiEdit1 = nullptr;      // the password again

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

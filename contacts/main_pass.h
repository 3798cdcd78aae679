#pragma once
#include "platform/ui/form.h"
#include "platform/ui/sui_button.h"
#include "platform/ui/sui_controls.h"
#include "platform/ui/sui_form.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

// The password window: lists the accounts that existed at start-up and changes the password
// of the selected one when its old password is given. The new password is stored as a hash.
class Tmain_pass : public Form {
    Q_OBJECT
public:
    explicit Tmain_pass(QWidget* parent = nullptr);
    ~Tmain_pass() override;

    SuiForm* suiForm1 = nullptr;
    SuiButton* suiButton1 = nullptr;  // 修改
    SuiButton* suiButton2 = nullptr;  // 退出
    SuiListBox* suiListBox1 = nullptr;
    QFrame* Panel1 = nullptr;         // change panel over the list
    SuiEdit* suiEdit1 = nullptr;      // old password
    SuiEdit* suiEdit2 = nullptr;      // new password
    SuiButton* suiButton5 = nullptr;  // 确定
    SuiButton* suiButton6 = nullptr;  // 取消
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    SuiEdit* suiEdit3 = nullptr;      // new password again

    void suiButton6Click();
    void suiButton5Click();
    void suiButton1Click();
    void suiButton2Click();
    void FormCreate();
};

extern Tmain_pass* main_pass;

} // namespace tolvane

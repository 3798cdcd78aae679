#pragma once
#include "platform/ui/form.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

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

    SkinFrame* suiForm1 = nullptr;
    SkinButton* suiButton1 = nullptr;  // 修改
    SkinButton* suiButton2 = nullptr;  // 退出
    SkinListBox* suiListBox1 = nullptr;
    QFrame* Panel1 = nullptr;         // change panel over the list
    SkinEdit* suiEdit1 = nullptr;      // old password
    SkinEdit* suiEdit2 = nullptr;      // new password
    SkinButton* suiButton5 = nullptr;  // 确定
    SkinButton* suiButton6 = nullptr;  // 取消
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    SkinEdit* suiEdit3 = nullptr;      // new password again

    void suiButton6Click();
    void suiButton5Click();
    void suiButton1Click();
    void suiButton2Click();
    void FormCreate();
};

extern Tmain_pass* main_pass;

} // namespace tolvane

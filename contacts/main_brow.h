#pragma once
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBEdit;
class DBImage;
class QGroupBox;
class SkinButton;
class SkinFrame;

namespace tolvane {

// The field view: the current contact of the shared contacts dataset, one field per control,
// with the photo. It switches to the table view and opens the find window.
class Tmain_brow : public Form {
    Q_OBJECT
public:
    explicit Tmain_brow(QWidget* parent = nullptr);
    ~Tmain_brow() override;

    SkinFrame* suiForm1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;

    // Left column, read-only.
    DBEdit* DBEdit1 = nullptr; // 姓名
    DBEdit* DBEdit2 = nullptr; // 出生日期
    DBEdit* DBEdit3 = nullptr; // ICQ
    DBEdit* DBEdit4 = nullptr; // 家庭地址
    DBEdit* DBEdit5 = nullptr; // 家庭电话
    DBEdit* DBEdit6 = nullptr; // 工作地址
    DBEdit* DBEdit7 = nullptr; // 手机
    // Right column, writable while a record is open.
    DBEdit* DBEdit8 = nullptr;  // 性别
    DBEdit* DBEdit9 = nullptr;  // 血型
    DBEdit* DBEdit10 = nullptr; // OICQ
    DBEdit* DBEdit11 = nullptr; // 家庭邮编
    DBEdit* DBEdit12 = nullptr; // 工作电话
    DBEdit* DBEdit13 = nullptr; // 工作邮编
    DBEdit* DBEdit14 = nullptr; // E-MAIL

    QGroupBox* GroupBox2 = nullptr;
    DBImage* DBImage1 = nullptr; // 照片

    SkinButton* suiButton1 = nullptr; // 图像放大 (no action)
    SkinButton* suiButton2 = nullptr; // 以表格式显示
    SkinButton* suiButton3 = nullptr; // 打  印 (no action)
    SkinButton* suiButton4 = nullptr; // 首 条
    SkinButton* suiButton5 = nullptr; // 上一条
    SkinButton* suiButton6 = nullptr; // 下一条
    SkinButton* suiButton7 = nullptr; // 未 条
    SkinButton* suiButton8 = nullptr; // 刷 新
    SkinButton* suiButton9 = nullptr; // 查 找

    DBNavigator DBNavigator1;

    void suiButton2Click();
    void suiButton4Click();
    void suiButton5Click();
    void suiButton6Click();
    void suiButton7Click();
    void suiButton8Click();
    void suiButton9Click();
};

extern Tmain_brow* main_brow;

} // namespace tolvane

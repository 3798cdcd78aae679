#pragma once
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"
#include "platform/ui/skin_button.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class DBEdit;
class DBImage;
class DBMemo;
class QDateTimeEdit;
class QFrame;
class SkinFrame;

namespace tolvane {

// The contact editor: adds, changes and deletes contacts of the shared contacts dataset through
// its hidden navigator, and walks through them with the record buttons. The birth date comes
// from a date picker that is not bound to the record; a photo is picked from a JPEG file.
class Tmain_add : public Form {
    Q_OBJECT
public:
    explicit Tmain_add(QWidget* parent = nullptr);
    ~Tmain_add() override;

    SkinFrame* suiForm1 = nullptr;

    DBEdit* DBEdit1 = nullptr;  // 姓名
    DBEdit* DBEdit2 = nullptr;  // 性别
    QDateTimeEdit* DateTimePicker1 = nullptr;
    DBEdit* DBEdit3 = nullptr;  // 血型
    DBEdit* DBEdit4 = nullptr;  // ICQ
    DBEdit* DBEdit5 = nullptr;  // OICQ
    DBEdit* DBEdit6 = nullptr;  // 家庭地址
    DBEdit* DBEdit7 = nullptr;  // 家庭邮编
    DBEdit* DBEdit8 = nullptr;  // 家庭电话
    DBEdit* DBEdit9 = nullptr;  // 工作地址
    DBEdit* DBEdit10 = nullptr; // 工作邮编
    DBEdit* DBEdit11 = nullptr; // 工作电话
    DBEdit* DBEdit12 = nullptr; // 手机
    DBEdit* DBEdit13 = nullptr; // E-MAIL
    DBEdit* DBEdit14 = nullptr; // 主页
    DBMemo* DBMemo1 = nullptr;  // 备注
    QFrame* Panel1 = nullptr;
    DBImage* DBImage1 = nullptr; // 照片

    SkinButton* suiButton1 = nullptr;  // 浏览......
    SkinButton* suiButton3 = nullptr;  // 首 条
    SkinButton* suiButton4 = nullptr;  // 上一条
    SkinButton* suiButton5 = nullptr;  // 下一条
    SkinButton* suiButton6 = nullptr;  // 未 条
    SkinButton* suiButton7 = nullptr;  // 添 加
    SkinButton* suiButton8 = nullptr;  // 删 除 (the main window's 删除 command enables it)
    SkinButton* suiButton9 = nullptr;  // 修 改 (the main window's 修改 command enables it)
    SkinButton* suiButton10 = nullptr; // 确 定
    SkinButton* suiButton11 = nullptr; // 取 消

    DBNavigator DBNavigator1;

    // The picture dialog: returns the chosen file's path, or an empty text when cancelled.
    // Tests put their own chooser here.
    std::function<QString()> OpenPictureDialog1;

    void suiButton1Click();
    void suiButton3Click();
    void suiButton4Click();
    void suiButton5Click();
    void suiButton6Click();
    void suiButton7Click();
    void suiButton8Click();
    void suiButton9Click();
    void suiButton10Click();
    void suiButton11Click();

    // The picker's whole value, date and time of day, as a date-time number.
    double PickedBirthDate() const;

private:
    std::array<DBEdit*, 14> edits() const;
    void openForTyping();
    void takeBirthDateFromRecord();

    // The stored birth date that 修 改 put into the picker, and what the picker showed then:
    // while the picker still shows it, confirming writes the stored value back as it was.
    struct BirthDateFromRecord {
        double stored = 0;
        QDateTime shown;
    };
    std::optional<BirthDateFromRecord> birthDateFromRecord_;
};

extern Tmain_add* main_add;

} // namespace tolvane

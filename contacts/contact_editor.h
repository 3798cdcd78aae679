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

class ContactsData;

// The contact editor: adds, changes and deletes contacts of the shared contacts dataset through
// its hidden navigator, and walks through them with the record buttons. The birth date comes
// from a date picker that is not bound to the record; a photo is picked from a JPEG file.
class ContactEditor : public Form {
    Q_OBJECT
public:
    explicit ContactEditor(ContactsData& contactsData, QWidget* parent = nullptr);
    ~ContactEditor() override = default;

    SkinFrame* frame = nullptr;

    DBEdit* nameEdit = nullptr;   // 姓名
    DBEdit* genderEdit = nullptr; // 性别
    QDateTimeEdit* birthDatePicker = nullptr;
    DBEdit* bloodTypeEdit = nullptr;    // 血型
    DBEdit* icqEdit = nullptr;          // ICQ
    DBEdit* oicqEdit = nullptr;         // OICQ
    DBEdit* homeAddressEdit = nullptr;  // 家庭地址
    DBEdit* homePostcodeEdit = nullptr; // 家庭邮编
    DBEdit* homePhoneEdit = nullptr;    // 家庭电话
    DBEdit* workAddressEdit = nullptr;  // 工作地址
    DBEdit* workPostcodeEdit = nullptr; // 工作邮编
    DBEdit* workPhoneEdit = nullptr;    // 工作电话
    DBEdit* mobileEdit = nullptr;       // 手机
    DBEdit* emailEdit = nullptr;        // E-MAIL
    DBEdit* homePageEdit = nullptr;     // 主页
    DBMemo* remarksMemo = nullptr;      // 备注
    QFrame* photoFrame = nullptr;
    DBImage* photoView = nullptr; // 照片

    SkinButton* browseButton = nullptr; // 浏览......
    SkinButton* firstButton = nullptr;  // 首 条
    SkinButton* priorButton = nullptr;  // 上一条
    SkinButton* nextButton = nullptr;   // 下一条
    SkinButton* lastButton = nullptr;   // 未 条
    SkinButton* addButton = nullptr;    // 添 加
    SkinButton* deleteButton = nullptr; // 删 除 (the main window's 删除 command enables it)
    SkinButton* editButton = nullptr;   // 修 改 (the main window's 修改 command enables it)
    SkinButton* okButton = nullptr;     // 确 定
    SkinButton* cancelButton = nullptr; // 取 消

    DBNavigator navigator;

    void choosePhoto();
    void goToFirst();
    void goToPrior();
    void goToNext();
    void goToLast();
    void addContact();
    void deleteContact();
    void editContact();
    void saveContact();
    void cancelChanges();

    // The picker's whole value, date and time of day, as a date-time number.
    double pickedBirthDate() const;

private:
    ContactsData& data_; // the connection and the datasets this window shows
    std::array<DBEdit*, 14> edits() const;
    void openForTyping();
    void takeBirthDateFromRecord();

    // What the picker showed when 修 改 opened the record, with the record's date if it had one
    // to show: while the picker still shows it, confirming leaves the stored value exactly as it
    // was (a date, none, text, a number outside the calendar).
    std::optional<QDateTime> shownAtEdit_;
};

} // namespace tolvane

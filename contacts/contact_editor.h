#pragma once
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

class DBEdit;
class DBImage;
class DBMemo;
class QDateTimeEdit;
class QFrame;
class SkinButton;
class SkinFrame;
struct TableColumn;

namespace tolvane {

class ContactsData;
class RecordBar;

// The contact editor: adds, changes and deletes contacts of the shared contacts dataset through
// its hidden navigator, and walks through them with the record buttons. The birth date comes
// from a date picker that is not bound to the record; a photo is picked from a JPEG file.
class ContactEditor : public Form {
    Q_OBJECT
public:
    explicit ContactEditor(ContactsData& contactsData, QWidget* parent = nullptr);
    ~ContactEditor() override = default;

    const DBNavigator& navigator() const { return navigator_; }

    // 删 除 and 修 改 start disabled; the main window's 删除 and 修改 commands enable them for the
    // rest of the run.
    void enableDelete();
    void enableEdit();

    void choosePhoto();
    void addContact();
    void deleteContact();
    void editContact();
    void saveContact();
    void cancelChanges();

    // The picker's whole value, date and time of day, as a date-time number.
    double pickedBirthDate() const;

private:
    void createFrame();
    void createEdits();
    void createBirthDatePicker();
    void createRemarks();
    void createPhoto();
    void createButtons();
    void createTabOrder();
    DBEdit* makeEdit(const QString& name, const QString& label, const TableColumn& column, int left, int top,
                     int width);

    std::array<DBEdit*, 14> edits() const;
    void openForTyping();
    void takeBirthDateFromRecord();

    ContactsData& data_; // the connection and the datasets this window shows
    DBNavigator navigator_;

    SkinFrame* frame_ = nullptr;

    DBEdit* nameEdit_ = nullptr;   // 姓名
    DBEdit* genderEdit_ = nullptr; // 性别
    QDateTimeEdit* birthDatePicker_ = nullptr;
    DBEdit* bloodTypeEdit_ = nullptr;    // 血型
    DBEdit* icqEdit_ = nullptr;          // ICQ
    DBEdit* oicqEdit_ = nullptr;         // OICQ
    DBEdit* homeAddressEdit_ = nullptr;  // 家庭地址
    DBEdit* homePostcodeEdit_ = nullptr; // 家庭邮编
    DBEdit* homePhoneEdit_ = nullptr;    // 家庭电话
    DBEdit* workAddressEdit_ = nullptr;  // 工作地址
    DBEdit* workPostcodeEdit_ = nullptr; // 工作邮编
    DBEdit* workPhoneEdit_ = nullptr;    // 工作电话
    DBEdit* mobileEdit_ = nullptr;       // 手机
    DBEdit* emailEdit_ = nullptr;        // E-MAIL
    DBEdit* homePageEdit_ = nullptr;     // 主页
    DBMemo* remarksMemo_ = nullptr;      // 备注
    QFrame* photoFrame_ = nullptr;
    DBImage* photoView_ = nullptr; // 照片

    SkinButton* browseButton_ = nullptr; // 浏览......
    RecordBar* recordBar_ = nullptr;     // 首 条, 上一条, 下一条, 未 条
    SkinButton* addButton_ = nullptr;    // 添 加
    SkinButton* deleteButton_ = nullptr; // 删 除
    SkinButton* editButton_ = nullptr;   // 修 改
    SkinButton* okButton_ = nullptr;     // 确 定
    SkinButton* cancelButton_ = nullptr; // 取 消

    // What the picker showed when 修 改 opened the record, with the record's date if it had one
    // to show: while the picker still shows it, confirming leaves the stored value exactly as it
    // was (a date, none, text, a number outside the calendar).
    std::optional<QDateTime> shownAtEdit_;
};

} // namespace tolvane

#pragma once
#include "contacts/contacts_windows.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBEdit;
class DBImage;
class QGroupBox;
class SkinButton;
class SkinFrame;

namespace tolvane {

class ContactsData;

// The field view: the current contact of the shared contacts dataset, one field per control,
// with the photo. It switches to the table view and opens the find window.
class FieldView : public Form {
    Q_OBJECT
public:
    FieldView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~FieldView() override = default;

    SkinFrame* frame = nullptr;
    QGroupBox* detailsBox = nullptr;

    // Left column, read-only.
    DBEdit* nameEdit = nullptr;        // 姓名
    DBEdit* birthDateEdit = nullptr;   // 出生日期
    DBEdit* icqEdit = nullptr;         // ICQ
    DBEdit* homeAddressEdit = nullptr; // 家庭地址
    DBEdit* homePhoneEdit = nullptr;   // 家庭电话
    DBEdit* workAddressEdit = nullptr; // 工作地址
    DBEdit* mobileEdit = nullptr;      // 手机
    // Right column, writable while a record is open.
    DBEdit* genderEdit = nullptr;       // 性别
    DBEdit* bloodTypeEdit = nullptr;    // 血型
    DBEdit* oicqEdit = nullptr;         // OICQ
    DBEdit* homePostcodeEdit = nullptr; // 家庭邮编
    DBEdit* workPhoneEdit = nullptr;    // 工作电话
    DBEdit* workPostcodeEdit = nullptr; // 工作邮编
    DBEdit* emailEdit = nullptr;        // E-MAIL

    QGroupBox* photoBox = nullptr;
    DBImage* photoView = nullptr; // 照片

    SkinButton* enlargeButton = nullptr;   // 图像放大 (no action)
    SkinButton* tableViewButton = nullptr; // 以表格式显示
    SkinButton* printButton = nullptr;     // 打  印 (no action)
    SkinButton* firstButton = nullptr;     // 首 条
    SkinButton* priorButton = nullptr;     // 上一条
    SkinButton* nextButton = nullptr;      // 下一条
    SkinButton* lastButton = nullptr;      // 未 条
    SkinButton* refreshButton = nullptr;   // 刷 新
    SkinButton* findButton = nullptr;      // 查 找

    DBNavigator navigator;

    void showTableView();
    void goToFirst();
    void goToPrior();
    void goToNext();
    void goToLast();
    void refreshContacts();
    void openFindWindow();

private:
    ContactsData& data_;             // the connection and the datasets this window shows
    const ContactsWindows& windows_; // the windows this one opens
};

} // namespace tolvane

#pragma once
#include "contacts/contacts_windows.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBEdit;
class DBImage;
class QGroupBox;
class SkinButton;
class SkinFrame;
struct TableColumn;

namespace tolvane {

class ContactsData;
class RecordBar;

// The field view: the current contact of the shared contacts dataset, one field per control,
// with the photo. It switches to the table view and opens the find window.
class FieldView : public Form {
    Q_OBJECT
public:
    FieldView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~FieldView() override = default;

    void showTableView();
    void refreshContacts();
    void openFindWindow();

private:
    void createFrame();
    void createEdits();
    void createPhoto();
    void createButtons();
    void createTabOrder();
    DBEdit* makeEdit(const QString& name, const QString& label, const TableColumn& column, int left, int row,
                     bool readOnly);

    ContactsData& data_;             // the connection and the datasets this window shows
    const ContactsWindows& windows_; // the windows this one opens
    DBNavigator navigator_;

    SkinFrame* frame_ = nullptr;
    QGroupBox* detailsBox_ = nullptr;

    // Left column, read-only.
    DBEdit* nameEdit_ = nullptr;        // 姓名
    DBEdit* birthDateEdit_ = nullptr;   // 出生日期
    DBEdit* icqEdit_ = nullptr;         // ICQ
    DBEdit* homeAddressEdit_ = nullptr; // 家庭地址
    DBEdit* homePhoneEdit_ = nullptr;   // 家庭电话
    DBEdit* workAddressEdit_ = nullptr; // 工作地址
    DBEdit* mobileEdit_ = nullptr;      // 手机
    // Right column, writable while a record is open.
    DBEdit* genderEdit_ = nullptr;       // 性别
    DBEdit* bloodTypeEdit_ = nullptr;    // 血型
    DBEdit* oicqEdit_ = nullptr;         // OICQ
    DBEdit* homePostcodeEdit_ = nullptr; // 家庭邮编
    DBEdit* workPhoneEdit_ = nullptr;    // 工作电话
    DBEdit* workPostcodeEdit_ = nullptr; // 工作邮编
    DBEdit* emailEdit_ = nullptr;        // E-MAIL

    QGroupBox* photoBox_ = nullptr;
    DBImage* photoView_ = nullptr; // 照片

    SkinButton* enlargeButton_ = nullptr;   // 图像放大 (no action)
    SkinButton* tableViewButton_ = nullptr; // 以表格式显示
    SkinButton* printButton_ = nullptr;     // 打  印 (no action)
    RecordBar* recordBar_ = nullptr;        // 首 条, 上一条, 下一条, 未 条
    SkinButton* refreshButton_ = nullptr;   // 刷 新
    SkinButton* findButton_ = nullptr;      // 查 找
};

} // namespace tolvane

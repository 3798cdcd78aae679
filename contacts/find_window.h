#pragma once
#include "platform/ui/form.h"

class DBGrid;
class QFrame;
class QLabel;
class QTabWidget;
class QWidget;
class SkinButton;
class SkinComboBox;
class SkinEdit;
class SkinFrame;
class SkinGroupBox;
class SkinMemo;
class SkinRadioButton;

namespace tolvane {

class ContactsData;

// The find window: a range search over one of four number columns (results in find3) and a
// statement that the user types (results in find4). Its results never move the contacts that
// the other windows show.
class FindWindow : public Form {
    Q_OBJECT
public:
    explicit FindWindow(ContactsData& contactsData, QWidget* parent = nullptr);

    void searchRange();
    void runStatement();

private:
    void createFrame();
    void createPages();
    void createNamePage();
    void createRangePage();
    void createStatementPage();
    void connectButtons();

    ContactsData& data_; // the connection and the datasets this window shows

    SkinFrame* frame_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* namePage_ = nullptr;
    QWidget* rangePage_ = nullptr;
    QWidget* statementPage_ = nullptr;

    // 一般查询: present, without an action.
    SkinGroupBox* nameBox_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    SkinEdit* nameEdit_ = nullptr;
    QFrame* matchPanel_ = nullptr;
    SkinRadioButton* exactMatchButton_ = nullptr;
    SkinRadioButton* fuzzyMatchButton_ = nullptr;
    SkinButton* nameSearchButton_ = nullptr;
    DBGrid* nameResultsGrid_ = nullptr;

    // 自定义查询.
    SkinGroupBox* rangeBox_ = nullptr;
    QLabel* columnLabel_ = nullptr;
    SkinComboBox* columnBox_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    SkinEdit* valueEdit_ = nullptr;
    SkinButton* rangeSearchButton_ = nullptr;
    DBGrid* rangeResultsGrid_ = nullptr;

    // SQL语言查询.
    SkinGroupBox* statementBox_ = nullptr;
    QLabel* statementLabel_ = nullptr;
    SkinMemo* statementMemo_ = nullptr;
    SkinButton* runStatementButton_ = nullptr;
    DBGrid* statementResultsGrid_ = nullptr;
};

} // namespace tolvane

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

    SkinFrame* frame = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* namePage = nullptr;
    QWidget* rangePage = nullptr;
    QWidget* statementPage = nullptr;

    // 一般查询: present, without an action.
    SkinGroupBox* nameBox = nullptr;
    QLabel* nameLabel = nullptr;
    SkinEdit* nameEdit = nullptr;
    QFrame* matchPanel = nullptr;
    SkinRadioButton* exactMatchButton = nullptr;
    SkinRadioButton* fuzzyMatchButton = nullptr;
    SkinButton* nameSearchButton = nullptr;
    DBGrid* nameResultsGrid = nullptr;

    // 自定义查询.
    SkinGroupBox* rangeBox = nullptr;
    QLabel* columnLabel = nullptr;
    SkinComboBox* columnBox = nullptr;
    QLabel* valueLabel = nullptr;
    SkinEdit* valueEdit = nullptr;
    SkinButton* rangeSearchButton = nullptr;
    DBGrid* rangeResultsGrid = nullptr;

    // SQL语言查询.
    SkinGroupBox* statementBox = nullptr;
    QLabel* statementLabel = nullptr;
    SkinMemo* statementMemo = nullptr;
    SkinButton* runStatementButton = nullptr;
    DBGrid* statementResultsGrid = nullptr;

    void searchRange();
    void runStatement();

private:
    ContactsData& data_; // the connection and the datasets this window shows
};

} // namespace tolvane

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

// The find window: a range search over one of four number columns (results in find3) and a
// statement that the user types (results in find4). Its results never move the contacts that
// the other windows show.
class Tmain_find : public Form {
    Q_OBJECT
public:
    explicit Tmain_find(QWidget* parent = nullptr);

    SkinFrame* suiForm1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;

    // 一般查询: present, without an action.
    SkinGroupBox* suiGroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    SkinEdit* suiEdit1 = nullptr;
    QFrame* Panel1 = nullptr;
    SkinRadioButton* suiRadioButton1 = nullptr;
    SkinRadioButton* suiRadioButton2 = nullptr;
    SkinButton* suiButton1 = nullptr;
    DBGrid* DBGrid1 = nullptr;

    // 自定义查询.
    SkinGroupBox* suiGroupBox3 = nullptr;
    QLabel* Label6 = nullptr;
    SkinComboBox* suiComboBox1 = nullptr;
    QLabel* Label7 = nullptr;
    SkinEdit* suiEdit6 = nullptr;
    SkinButton* suiButton2 = nullptr;
    DBGrid* DBGrid3 = nullptr;

    // SQL语言查询.
    SkinGroupBox* suiGroupBox4 = nullptr;
    QLabel* Label8 = nullptr;
    SkinMemo* suiMemo1 = nullptr;
    SkinButton* suiButton3 = nullptr;
    DBGrid* DBGrid4 = nullptr;

    void suiButton2Click();
    void suiButton3Click();
};

extern Tmain_find* main_find;

} // namespace tolvane

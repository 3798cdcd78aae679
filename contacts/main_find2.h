#pragma once
#include "platform/data/db_navigator.h"
#include "platform/ui/form.h"

class DBGrid;
class SkinButton;
class SkinFrame;

namespace tolvane {

// The table view: every contact of the shared contacts dataset in a read-only grid whose
// current row is the dataset's current record. It switches back to the field view and opens
// the find window.
class Tmain_find2 : public Form {
    Q_OBJECT
public:
    explicit Tmain_find2(QWidget* parent = nullptr);
    ~Tmain_find2() override;

    SkinFrame* suiForm1 = nullptr;
    DBGrid* DBGrid1 = nullptr;

    SkinButton* suiButton1 = nullptr; // 首 条
    SkinButton* suiButton2 = nullptr; // 上一条
    SkinButton* suiButton3 = nullptr; // 下一条
    SkinButton* suiButton4 = nullptr; // 未 条
    SkinButton* suiButton5 = nullptr; // 刷 新
    SkinButton* suiButton6 = nullptr; // 查 询
    SkinButton* suiButton7 = nullptr; // 以字段显示
    SkinButton* suiButton8 = nullptr; // 打 印 (no action)

    DBNavigator DBNavigator1;

    void suiButton1Click();
    void suiButton2Click();
    void suiButton3Click();
    void suiButton4Click();
    void suiButton5Click();
    void suiButton6Click();
    void suiButton7Click();
};

extern Tmain_find2* main_find2;

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"
#include "platform/ui/sui_button.h"

namespace tolvane {

class Tmain_add : public Form {
    Q_OBJECT
public:
    explicit Tmain_add(QWidget* parent = nullptr);
    SuiButton* suiButton8 = nullptr; // 删 除
    SuiButton* suiButton9 = nullptr; // 修 改
};

extern Tmain_add* main_add;

} // namespace tolvane

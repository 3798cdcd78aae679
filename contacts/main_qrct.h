#pragma once
#include "platform/ui/form.h"
#include "platform/report/quick_rep.h"

namespace tolvane {

class Tmain_qrct : public Form {
    Q_OBJECT
public:
    explicit Tmain_qrct(QWidget* parent = nullptr);
    QuickRep* QuickRep1 = nullptr;
};

extern Tmain_qrct* main_qrct;

} // namespace tolvane

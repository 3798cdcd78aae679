#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_find2 : public Form {
    Q_OBJECT
public:
    explicit Tmain_find2(QWidget* parent = nullptr);

};

extern Tmain_find2* main_find2;

} // namespace tolvane

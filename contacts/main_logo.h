#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_logo : public Form {
    Q_OBJECT
public:
    explicit Tmain_logo(QWidget* parent = nullptr);

};

extern Tmain_logo* main_logo;

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_login : public Form {
    Q_OBJECT
public:
    explicit Tmain_login(QWidget* parent = nullptr);

};

extern Tmain_login* main_login;

} // namespace tolvane

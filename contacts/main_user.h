#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_user : public Form {
    Q_OBJECT
public:
    explicit Tmain_user(QWidget* parent = nullptr);

};

extern Tmain_user* main_user;

} // namespace tolvane

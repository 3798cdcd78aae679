#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_pass : public Form {
    Q_OBJECT
public:
    explicit Tmain_pass(QWidget* parent = nullptr);

};

extern Tmain_pass* main_pass;

} // namespace tolvane

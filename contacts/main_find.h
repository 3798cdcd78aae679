#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_find : public Form {
    Q_OBJECT
public:
    explicit Tmain_find(QWidget* parent = nullptr);

};

extern Tmain_find* main_find;

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"

namespace tolvane {

class Tmain_brow : public Form {
    Q_OBJECT
public:
    explicit Tmain_brow(QWidget* parent = nullptr);

};

extern Tmain_brow* main_brow;

} // namespace tolvane

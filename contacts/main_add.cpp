#include "contacts/main_add.h"

namespace tolvane {

Tmain_add* main_add = nullptr;

Tmain_add::Tmain_add(QWidget* parent) : Form(parent)
{
    main_add = this;
    suiButton8 = new SuiButton(this);
    suiButton8->setEnabled(false);
    suiButton9 = new SuiButton(this);
    suiButton9->setEnabled(false);
}

} // namespace tolvane

#include "contacts/main_logo.h"

namespace tolvane {

Tmain_logo* main_logo = nullptr;

Tmain_logo::Tmain_logo(QWidget* parent) : Form(parent)
{
    main_logo = this;

}

} // namespace tolvane

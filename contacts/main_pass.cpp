#include "contacts/main_pass.h"

namespace tolvane {

Tmain_pass* main_pass = nullptr;

Tmain_pass::Tmain_pass(QWidget* parent) : Form(parent)
{
    main_pass = this;

}

} // namespace tolvane

#include "contacts/main_login.h"

namespace tolvane {

Tmain_login* main_login = nullptr;

Tmain_login::Tmain_login(QWidget* parent) : Form(parent)
{
    main_login = this;

}

} // namespace tolvane

#include "contacts/main_user.h"

namespace tolvane {

Tmain_user* main_user = nullptr;

Tmain_user::Tmain_user(QWidget* parent) : Form(parent)
{
    main_user = this;

}

} // namespace tolvane

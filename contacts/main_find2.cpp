#include "contacts/main_find2.h"

namespace tolvane {

Tmain_find2* main_find2 = nullptr;

Tmain_find2::Tmain_find2(QWidget* parent) : Form(parent)
{
    main_find2 = this;

}

} // namespace tolvane

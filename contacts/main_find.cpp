#include "contacts/main_find.h"

namespace tolvane {

Tmain_find* main_find = nullptr;

Tmain_find::Tmain_find(QWidget* parent) : Form(parent)
{
    main_find = this;

}

} // namespace tolvane

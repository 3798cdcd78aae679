#include "contacts/main_brow.h"

namespace tolvane {

Tmain_brow* main_brow = nullptr;

Tmain_brow::Tmain_brow(QWidget* parent) : Form(parent)
{
    main_brow = this;

}

} // namespace tolvane

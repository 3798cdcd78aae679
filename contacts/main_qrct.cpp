#include "contacts/main_qrct.h"

namespace tolvane {

Tmain_qrct* main_qrct = nullptr;

Tmain_qrct::Tmain_qrct(QWidget* parent) : Form(parent)
{
    main_qrct = this;
    QuickRep1 = new QuickRep(this);
}

} // namespace tolvane

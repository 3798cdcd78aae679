#include "contacts/main_window.h"

namespace tolvane {

void Tmain::N31Click() {}

} // namespace tolvane

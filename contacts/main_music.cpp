#include "contacts/main_window.h"

namespace tolvane {

void Tmain::N28Click() {}
void Tmain::N29Click() {}
void Tmain::N30Click() {}
void Tmain::N33Click() {}
void Tmain::N34Click() {}
void Tmain::N35Click() {}
void Tmain::N36Click() {}

} // namespace tolvane

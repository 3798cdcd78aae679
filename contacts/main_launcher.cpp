#include "contacts/main_window.h"

namespace tolvane {

void Tmain::N18Click() {}
void Tmain::N19Click() {}
void Tmain::N22Click() {}
void Tmain::N23Click() {}
void Tmain::N24Click() {}
void Tmain::N25Click() {}
void Tmain::N26Click() {}
void Tmain::N44Click() {}
void Tmain::N37Click() {}
void Tmain::N39Click() {}
void Tmain::N40Click() {}
void Tmain::N43Click() {}

} // namespace tolvane

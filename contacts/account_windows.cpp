#include "contacts/account_windows.h"

#include "platform/data/query.h"
#include "platform/ui/sui_controls.h"

namespace tolvane {

void FillAccountList(SuiListBox* list, Query& accounts)
{
    accounts.First();
    list->clear();
    while (!accounts.Eof()) {
        list->addItem(QString::fromStdString(accounts.FieldByName("name").AsString()));
        accounts.Next();
    }
}

} // namespace tolvane

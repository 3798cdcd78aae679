#include "contacts/account_rows.h"

#include "platform/data/password.h"
#include "platform/data/query.h"
#include "platform/ui/skin_controls.h"

namespace tolvane {

void fillAccountList(SkinListBox* list, Query& accounts)
{
    accounts.first();
    list->clear();
    while (!accounts.eof()) {
        list->addItem(QString::fromStdString(accounts.fieldByName("name").asString()));
        accounts.next();
    }
}

void storePasswordHash(Query& accounts, const std::string& typed)
{
    const std::string hash = hashPassword(typed);
    accounts.edit();
    accounts.fieldByName("pass").setAsString(hash);
    accounts.post();
}

} // namespace tolvane

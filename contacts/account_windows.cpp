/*
 * Fills a list box with the name of every row of a query, from its first row, and stores the hash
 * of a typed password in the query's current row by edit, set and post.
 */
#include "contacts/account_windows.h"

#include "platform/data/password.h"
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

void StorePasswordHash(Query& accounts, const std::string& typed)
{
    const std::string hash = HashPassword(typed);
    accounts.Edit();
    accounts.FieldByName("pass").SetAsString(hash);
    accounts.Post();
}

} // namespace tolvane

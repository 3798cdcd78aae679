/*
 * Fills a list from an accounts query, reopens that query on the rows matching a name and
 * password, and hashes a typed password into its current row. After openMatchingAccounts the query
 * holds only the matching rows, so later walks see no others.
 */
#include "contacts/account_rows.h"
#include "contacts/database/contacts_columns.h"

#include "platform/data/password.h"
#include "platform/data/query.h"
#include "platform/error.h"
#include "platform/ui/skin_controls.h"

namespace tolvane {

void fillAccountList(SkinListBox* list, Query& accounts)
{
    accounts.first();
    list->clear();
    while (!accounts.eof()) {
        // A name that is no value at all has no text; the list ends before it.
        Field& name = accounts.fieldByName(accounts_table::kName.name);
        if (name.isNull())
            throw Error("Could not convert variant of type (Null) into type (String)", "EVariantTypeCastError");
        list->addItem(QString::fromStdString(name.asString()));
        accounts.next();
    }
}

void openMatchingAccounts(Query& accounts, const std::string& name, const std::string& password)
{
    // Closing first lets the statement text and its parameters be replaced; clearing drops the
    // earlier statement so only this one runs.
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add("select * from 系统库 where name=:uname and pass_matches(pass, :upass)");
    accounts.paramByName("uname").setValue(name);
    accounts.paramByName("upass").setValue(password);
    accounts.open();
}

void storePasswordHash(Query& accounts, const std::string& typed)
{
    // Hashing comes before edit, so a failing hash leaves the row unedited.
    const std::string hash = hashPassword(typed);
    accounts.edit();
    accounts.fieldByName(accounts_table::kPassword.name).setAsString(hash);
    accounts.post();
}

} // namespace tolvane

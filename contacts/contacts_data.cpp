#include "contacts/contacts_data.h"

#include "contacts/database/contacts_database.h"

namespace tolvane {

// The contacts table, the long part of a large book, is read on a worker thread while the
// start-up pause runs.
void ContactsData::open()
{
    connection.setConnectionString(kContactsConnectionString);
    connection.open();
    accounts.sql().add("select * from 系统库");
    accounts.open();
    contacts.sql().add("select  *  from 数据库 ");
    rangeSearch.sql().add("select * from 数据库");
    sqlSearch.sql().add("select * from 数据库");
    accountsSource.autoEdit = false;
    contactsSource.autoEdit = false;
    nameSearchSource.autoEdit = false;
    rangeSearchSource.autoEdit = false;
    sqlSearchSource.autoEdit = false;
    accountsNavigator.setConfirmDelete(false);
    // Last, so that the worker and this thread share nothing but the wait for it.
    contactsOpening_ = std::async(std::launch::async, [this] {
        contacts.open();
        rangeSearch.open();
        sqlSearch.open();
    });
}

void ContactsData::finishOpening()
{
    if (contactsOpening_.valid())
        contactsOpening_.get();
}

} // namespace tolvane

#pragma once
#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/db_navigator.h"
#include "platform/data/query.h"

#include <future>

namespace tolvane {

// The contacts book's data: the connection to lib/user.mdb and the datasets that its windows
// share. It is no window: the contacts book (contacts_book.h) makes it before every window and
// destroys it after them, and hands it to each window that shows or changes records.
class ContactsData {
public:
    // The datasets' own names: each begins the error messages of its dataset, which users read
    // ("find4: CommandText does not return a result set"), so they stay as they always were.
    static constexpr const char* kAccountsName = "mylibsys";
    static constexpr const char* kContactsName = "system";
    static constexpr const char* kNameSearchName = "find1";
    static constexpr const char* kRangeSearchName = "find3";
    static constexpr const char* kSqlSearchName = "find4";

    ContactsData() = default;
    ContactsData(const ContactsData&) = delete;
    ContactsData& operator=(const ContactsData&) = delete;

    // Opens the connection and the accounts, and starts reading the contacts on a worker
    // thread; a failure here ends the start-up with the last-chance error box. Nothing else may
    // touch the connection or these datasets (no control is bound to them yet) until
    // finishOpening() has waited for the read.
    void open();
    // Waits for the contacts read that open() started; its error, if any, is thrown here.
    void finishOpening();

    Connection connection;
    Query accounts{kAccountsName, &connection}; // the accounts table; the login narrows it to one
    DataSource accountsSource{&accounts};
    Query contacts{kContactsName, &connection}; // every contact, which the record windows show
    DataSource contactsSource{&contacts};
    Query nameSearch{kNameSearchName, &connection}; // the find window's search by name
    DataSource nameSearchSource{&nameSearch};
    Query rangeSearch{kRangeSearchName, &connection}; // the find window's search by a number's range
    DataSource rangeSearchSource{&rangeSearch};
    Query sqlSearch{kSqlSearchName, &connection}; // the find window's typed statement
    DataSource sqlSearchSource{&sqlSearch};
    // The account windows add, post and delete through it; it asks nothing before a delete,
    // since they ask their own question.
    DBNavigator accountsNavigator{&accountsSource};

private:
    // Last, so that it goes first: its destructor waits for a read still running, so no worker
    // outlives the datasets it fills.
    std::future<void> contactsOpening_;
};

} // namespace tolvane

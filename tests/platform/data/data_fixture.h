#pragma once
#include "contacts/database/contacts_database.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/error.h"
#include "support/sqlite_exec.h"
#include "support/work_dir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The text of the error that f throws; empty when it throws none.
inline std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// Another contacts book on lib/user.mdb, as a second running program has it: its own connection
// and its contacts query "system" open.
struct ContactsBook {
    ContactsBook()
    {
        connection.setConnectionString(kContactsConnectionString);
        connection.open();
        contacts.sql().add("select  *  from 数据库 ");
        contacts.open();
    }
    Connection connection;
    Query contacts{"system", &connection};
};

// A temporary working folder with lib/user.mdb made by the creation code, the contacts book's
// connection open on it, and the contacts query "system" open on "select  *  from 数据库 ".
class ContactsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        createContactsDatabase("lib/user.mdb", "admin", "secret");
        connection.setConnectionString(kContactsConnectionString);
        connection.open();
    }

    // Writes directly, as another program would.
    void exec(const std::string& sql) { execSql("lib/user.mdb", sql); }

    int count(const std::string& where = "1")
    {
        return std::stoi(selectRows("lib/user.mdb", "SELECT count(*) FROM 数据库 WHERE " + where).at(0).at(0));
    }

    void addContacts(const std::vector<std::string>& names)
    {
        for (const auto& n : names)
            exec("INSERT INTO 数据库 (姓名) VALUES ('" + n + "')");
    }

    void openSystem()
    {
        contacts.sql().clear();
        contacts.sql().add("select  *  from 数据库 ");
        contacts.open();
    }

    std::string name() { return contacts.fieldByName("姓名").asString(); }

    WorkDir dir;
    Connection connection;
    Query contacts{"system", &connection};
};

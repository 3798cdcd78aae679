#pragma once
#include <string>

struct sqlite3;

// The contacts book's connection string: nineteen key=value pairs that name the provider the
// data layer answers to and the database file lib\user.mdb, relative to the working directory.
extern const char* const kContactsConnectionString;

// Creates the contacts database file with the accounts table 系统库 and the contacts table
// 数据库, and one first account whose password is stored as a hash. Refuses to overwrite an
// existing file; missing folders on the path are created. Throws Error on failure and leaves
// no partial file behind, nor a folder that it made.
void createContactsDatabase(const std::string& path, const std::string& firstUser, const std::string& firstPassword);

// Throws Error saying what the open database db lacks of a contacts book: both tables, with
// every column that the windows bind, and at least one account to log in with.
void requireContactsBook(sqlite3* db);

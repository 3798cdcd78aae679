#pragma once
#include <string>

struct sqlite3;

// Passwords are stored as Argon2id hash strings. A stored value that is not such a string is
// compared as plain text, so databases and backups written before keep working.
std::string hashPassword(const std::string& typed);
bool isPasswordHash(const std::string& stored);
bool passwordMatches(const std::string& stored, const std::string& typed);

// SQL function pass_matches(stored, typed): 1 when typed is the password of stored, else 0
// (NULL when stored is NULL). It lets a login stay one parameterised query.
void registerPasswordFunction(sqlite3* db);

#pragma once
#include <string>

class Query;
class SkinListBox;

namespace tolvane {

// What the accounts window, the password window and the login share.

// Fills list with the account names of every row of accounts, in its order, from its first row;
// accounts is left at its end. A row without a name stops it with the conversion error, the
// names before that row listed.
void fillAccountList(SkinListBox* list, Query& accounts);

// Opens accounts on every row whose name is name and whose password is password. The stored
// value may be a hash or, in rows written before passwords were hashed, the password itself:
// the database's pass_matches() knows both. Both texts reach the statement only as parameters.
void openMatchingAccounts(Query& accounts, const std::string& name, const std::string& password);

// Stores the hash of typed as the password of the current row of accounts, through the
// dataset: edit, set pass, post. Only hashes reach the table.
void storePasswordHash(Query& accounts, const std::string& typed);

} // namespace tolvane

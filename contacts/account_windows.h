#pragma once
class Query;
class SuiListBox;

namespace tolvane {

// What the accounts window and the password window share.

// Fills list with the account names of every row of accounts, in its order, from its first row;
// accounts is left at its end.
void FillAccountList(SuiListBox* list, Query& accounts);

} // namespace tolvane

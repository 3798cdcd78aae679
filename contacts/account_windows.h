#pragma once
#include <QFont>

class Query;
class SuiListBox;

namespace tolvane {

// What the accounts window and the password window share.

// The windows' text font at the given pixel size.
QFont AccountWindowFont(int pixels, bool bold = false);

// Fills list with the account names of every row of accounts, in its order, from its first row;
// accounts is left at its end.
void FillAccountList(SuiListBox* list, Query& accounts);

} // namespace tolvane

#include "platform/data/db_navigator.h"

#include "platform/data/data_source.h"
#include "platform/data/query.h"

namespace {

DBNavigator::Confirmation& confirmation()
{
    static DBNavigator::Confirmation confirm;
    return confirm;
}

} // namespace

void DBNavigator::SetConfirmation(Confirmation confirm)
{
    confirmation() = std::move(confirm);
}

void DBNavigator::BtnClick(NavigateBtn button)
{
    Query* ds = DataSource_ ? DataSource_->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    switch (button) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        if (ConfirmDelete && !(confirmation() && confirmation()("Delete record?")))
            return;
        ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
}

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

void DBNavigator::setConfirmation(Confirmation confirm)
{
    confirmation() = std::move(confirm);
}

void DBNavigator::btnClick(NavigateBtn button)
{
    Query* ds = dataSource ? dataSource->dataSet() : nullptr;
    if (!ds || !ds->active())
        return;
    switch (button) {
    case nbFirst: ds->first(); break;
    case nbPrior: ds->prior(); break;
    case nbNext: ds->next(); break;
    case nbLast: ds->last(); break;
    case nbInsert: ds->insert(); break;
    case nbDelete:
        if (confirmDelete && !(confirmation() && confirmation()("Delete record?")))
            return;
        ds->remove();
        break;
    case nbEdit: ds->edit(); break;
    case nbPost: ds->post(); break;
    case nbCancel: ds->cancel(); break;
    case nbRefresh: ds->refresh(); break;
    }
}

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

Query* DBNavigator::openDataSet() const
{
    Query* ds = dataSource_ ? dataSource_->dataSet() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

void DBNavigator::first()
{
    if (Query* ds = openDataSet())
        ds->first();
}

void DBNavigator::prior()
{
    if (Query* ds = openDataSet())
        ds->prior();
}

void DBNavigator::next()
{
    if (Query* ds = openDataSet())
        ds->next();
}

void DBNavigator::last()
{
    if (Query* ds = openDataSet())
        ds->last();
}

void DBNavigator::insert()
{
    if (Query* ds = openDataSet())
        ds->insert();
}

void DBNavigator::remove()
{
    Query* ds = openDataSet();
    if (!ds)
        return;
    if (confirmDelete_ && !(confirmation() && confirmation()("Delete record?")))
        return;
    ds->remove();
}

void DBNavigator::edit()
{
    if (Query* ds = openDataSet())
        ds->edit();
}

void DBNavigator::post()
{
    if (Query* ds = openDataSet())
        ds->post();
}

void DBNavigator::cancel()
{
    if (Query* ds = openDataSet())
        ds->cancel();
}

void DBNavigator::refresh()
{
    if (Query* ds = openDataSet())
        ds->refresh();
}

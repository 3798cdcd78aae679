/*
 * Drives a data source's query from navigator buttons that have no widget. Each move or edit goes
 * through apply, which does nothing unless the dataset is open. The delete question is one
 * function stored for the whole program and shared by every navigator.
 */
#include "platform/data/db_navigator.h"

#include "platform/data/data_source.h"
#include "platform/data/query.h"

namespace {

// A function-local static, so the installed question exists on first use whatever the order of
// static initialisation, and every navigator shares it.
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

void DBNavigator::apply(void (Query::*action)())
{
    // With no data source, no dataset or a closed one, the action is silently skipped.
    if (Query* ds = openDataSet())
        (ds->*action)();
}

void DBNavigator::first()
{
    apply(&Query::first);
}
void DBNavigator::prior()
{
    apply(&Query::prior);
}
void DBNavigator::next()
{
    apply(&Query::next);
}
void DBNavigator::last()
{
    apply(&Query::last);
}
void DBNavigator::insert()
{
    apply(&Query::insert);
}
void DBNavigator::edit()
{
    apply(&Query::edit);
}
void DBNavigator::post()
{
    apply(&Query::post);
}
void DBNavigator::cancel()
{
    apply(&Query::cancel);
}
void DBNavigator::refresh()
{
    apply(&Query::refresh);
}

void DBNavigator::remove()
{
    Query* ds = openDataSet();
    if (!ds)
        return;
    // While confirming is on, a delete goes ahead only when a question is installed and answers
    // yes. With none installed, nothing is deleted.
    if (confirmDelete_ && !(confirmation() && confirmation()("Delete record?")))
        return;
    ds->remove();
}

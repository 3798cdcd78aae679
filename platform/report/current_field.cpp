/*
 * Looks up a field by name in the source's dataset, giving nullptr whenever no open, non-empty
 * dataset exists.
 */
#include "platform/report/current_field.h"

#include "platform/data/data_source.h"
#include "platform/data/query.h"

const Field* currentField(const DataSource* source, const QString& name)
{
    if (!source || name.isEmpty())
        return nullptr;
    Query* query = source->dataSet();
    if (!query || !query->active() || query->isEmpty())
        return nullptr;
    return query->findField(name.toStdString());
}

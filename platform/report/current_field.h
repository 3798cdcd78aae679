#pragma once
#include <QString>

class DataSource;
class Field;

// The named field of the data source's current record; nullptr when there is no source, no
// dataset, the dataset is closed or empty, or it has no such field.
const Field* currentField(const DataSource* source, const QString& name);

#include "platform/ui/db_grid_model.h"

#include "platform/data/query.h"

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DBGridModel::SetDataSet(Query* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    takeCounts();
    endResetModel();
    indicatorRow_ = currentRow();
}

void DBGridModel::Reload()
{
    beginResetModel();
    takeCounts();
    endResetModel();
    indicatorRow_ = currentRow();
}

void DBGridModel::CurrentChanged()
{
    const int previous = indicatorRow_;
    indicatorRow_ = currentRow();
    if (previous >= 0 && previous < rows_)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (indicatorRow_ >= 0 && indicatorRow_ < rows_)
        emit headerDataChanged(Qt::Vertical, indicatorRow_, indicatorRow_);
}

void DBGridModel::CurrentValueChanged(int column)
{
    const int row = currentRow();
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void DBGridModel::takeCounts()
{
    rows_ = active() ? dataSet_->RecordCount() : 0;
    columns_ = active() ? dataSet_->FieldCount() : 0;
}

bool DBGridModel::active() const
{
    return dataSet_ && dataSet_->Active();
}

int DBGridModel::currentRow() const
{
    return active() && !dataSet_->IsEmpty() ? dataSet_->RecNo() - 1 : -1;
}

int DBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !active())
        return {};
    return QString::fromStdString(dataSet_->DisplayText(index.row(), index.column()));
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !active())
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columns_ || section >= dataSet_->FieldCount())
            return {};
        return QString::fromStdString(dataSet_->FieldByIndex(section).FieldName());
    }
    if (section != currentRow())
        return QString();
    switch (dataSet_->State()) {
    case DataSetState::Edit: return QStringLiteral("I");
    case DataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("▶");
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

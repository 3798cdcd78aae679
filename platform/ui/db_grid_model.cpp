/*
 * Presents a Query's held rows as a read-only Qt table model. setDataSet and reload reset the
 * model and record the query's row and field counts in rows_ and columns_; every count and range
 * check afterwards uses those recorded counts instead of asking the query. currentChanged and
 * currentValueChanged emit narrow signals, so views repaint only the indicator's header sections
 * or one cell. The vertical header's marker is worked out from the current row and the dataset
 * state each time a view asks for it.
 */
#include "platform/ui/db_grid_model.h"

#include "platform/data/query.h"

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DBGridModel::setDataSet(Query* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    takeCounts();
    endResetModel();
    // Taken after the reset so that currentChanged knows which header section holds the marker to
    // repaint.
    indicatorRow_ = currentRow();
}

void DBGridModel::reload()
{
    beginResetModel();
    takeCounts();
    endResetModel();
    indicatorRow_ = currentRow();
}

void DBGridModel::currentChanged()
{
    const int previous = indicatorRow_;
    indicatorRow_ = currentRow();
    // Both the old and the new sections are repainted, each only if it lies within the rows
    // already announced; a row past rows_ is one the views do not have yet.
    if (previous >= 0 && previous < rows_)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (indicatorRow_ >= 0 && indicatorRow_ < rows_)
        emit headerDataChanged(Qt::Vertical, indicatorRow_, indicatorRow_);
}

void DBGridModel::currentValueChanged(int column)
{
    const int row = currentRow();
    // With rows_ at 5, a current row 5 (a new row not yet announced) is ignored here and shows up
    // at the next reload.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void DBGridModel::takeCounts()
{
    // No query, or an inactive one, gives an empty table of 0 by 0.
    rows_ = active() ? dataSet_->recordCount() : 0;
    columns_ = active() ? dataSet_->fieldCount() : 0;
}

bool DBGridModel::active() const
{
    return dataSet_ && dataSet_->active();
}

int DBGridModel::currentRow() const
{
    // recNo counts from 1, so recNo 3 is row 2; -1 means there is no current row and matches no
    // header section.
    return active() && !dataSet_->isEmpty() ? dataSet_->recNo() - 1 : -1;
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
    return QString::fromStdString(dataSet_->displayText(index.row(), index.column()));
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !active())
        return {};
    if (orientation == Qt::Horizontal) {
        // The field count is checked too, because the query's fields may already differ from the
        // announced columns_.
        if (section < 0 || section >= columns_ || section >= dataSet_->fieldCount())
            return {};
        return QString::fromStdString(dataSet_->fieldByIndex(section).fieldName());
    }
    // Only the current row's section carries a marker; every other section shows an empty string.
    if (section != currentRow())
        return QString();
    switch (dataSet_->state()) {
    case DataSetState::Edit: return QStringLiteral("I");
    case DataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("▶");
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

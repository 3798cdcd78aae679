#include "platform/ui/db_grid.h"

#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid_model.h"

#include <QHeaderView>
#include <QTimer>

#include <algorithm>

namespace {

// Characters a column is wide for, from its field: a text column's size (within reason),
// otherwise what its values usually take.
int displayChars(const Field& field)
{
    switch (field.kind()) {
    case FieldKind::Text: return field.size() > 0 ? std::min(field.size(), 32) : 16;
    case FieldKind::DateTime: return 20;
    case FieldKind::Number: return 10;
    case FieldKind::Memo: return 16;
    case FieldKind::Blob: return 8;
    }
    return 16;
}

} // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    // Every row has the same height, which keeps scrolling and painting independent of the
    // number of rows; the indicator column is narrow and fixed.
    const int rowHeight = fontMetrics().height() + 4;
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setDefaultAlignment(Qt::AlignCenter);
    rows->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶")) + 8);
    rows->setSectionsClickable(false);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setSectionResizeMode(QHeaderView::Interactive);
}

DBGrid::~DBGrid()
{
    if (source_)
        source_->removeLink(this);
}

void DBGrid::setDataSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source_)
        source_->addLink(this);
    rebuild();
}

Query* DBGrid::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DBGrid::dataSetChanged()
{
    rebuild();
}

void DBGrid::recordChanged(Field* field)
{
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    if (field) {
        model_->currentValueChanged(field->index());
        return;
    }
    model_->currentChanged();
    followDataSet();
}

void DBGrid::stateChanged()
{
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    model_->currentChanged();
}

void DBGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (!behind_)
        return;
    behind_ = false;
    model_->currentChanged();
    sizeColumns();
    followDataSet();
}

void DBGrid::dataSourceDestroyed()
{
    source_ = nullptr;
    rebuild();
}

// The model always takes the dataset's rows, so what it reports is right even while hidden.
void DBGrid::rebuild()
{
    following_ = true;
    if (model_->dataSet() != dataSet())
        model_->setDataSet(dataSet());
    else
        model_->reload();
    following_ = false;
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    sizeColumns();
    followDataSet();
}

void DBGrid::sizeColumns()
{
    Query* query = dataSet();
    QStringList names;
    if (query && query->active())
        for (int i = 0; i < query->fieldCount(); ++i)
            names << QString::fromStdString(query->fieldByIndex(i).fieldName());
    if (names == columnNames_)
        return;
    columnNames_ = names;
    const QFontMetrics metrics = fontMetrics();
    const int padding = 2 * metrics.horizontalAdvance(u' ') + 6;
    for (int i = 0; i < names.size(); ++i) {
        const int title = metrics.horizontalAdvance(names[i]);
        const int values = displayChars(query->fieldByIndex(i)) * metrics.averageCharWidth();
        setColumnWidth(i, std::max(title, values) + padding);
    }
}

// Puts the grid's current cell on the dataset's current row, keeping the column.
void DBGrid::followDataSet()
{
    Query* query = dataSet();
    const int row = query && query->active() && !query->isEmpty() ? query->recNo() - 1 : -1;
    following_ = true;
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
        selectionModel()->clear();
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex target = model_->index(row, column);
        if (currentIndex() != target || !selectionModel()->isSelected(target))
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid())
        return;
    Query* query = dataSet();
    if (!query || !query->active() || current.row() == query->recNo() - 1)
        return;
    moveDataSetTo(current.row());
    // The dataset may stand on another row than the one chosen: the move failed, or a new row
    // given up on the way moved the rows below it up (the grid already follows it then).
    if (query->active() && current.row() != query->recNo() - 1) {
        followDataSet();
        // The click or key that chose the row is still being handled and selects its own cell
        // afterwards; put the grid back on the dataset's row when it is done.
        QTimer::singleShot(0, this, [this] { followDataSet(); });
    }
}

void DBGrid::moveDataSetTo(int row)
{
    Query* query = dataSet();
    Application::instance().guard([query, row] {
        int target = row;
        const DataSetState state = query->state();
        if (state == DataSetState::Edit || state == DataSetState::Insert) {
            // Finish the open row first (a move to the row it stands on posts it, or gives it
            // up when unchanged): a new row given up leaves the grid, and the rows below it
            // move up by one.
            const int open = query->recNo() - 1;
            const int count = query->recordCount();
            query->moveTo(open);
            if (state == DataSetState::Insert && query->recordCount() < count && target > open)
                --target;
        }
        query->moveTo(target);
    });
}

void DBGrid::keyboardSearch(const QString&)
{
    // Typing into the grid finds nothing and changes nothing.
}

QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab past the last cell (Shift+Tab before the first) stays instead of wrapping round to
    // the other end of the rows, which would move the dataset there.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const bool last = current.row() == model_->rowCount() - 1 && current.column() == model_->columnCount() - 1;
        const bool first = current.row() == 0 && current.column() == 0;
        if ((action == MoveNext && last) || (action == MovePrevious && first))
            return current;
    }
    return QTableView::moveCursor(action, modifiers);
}

#pragma once
#include "platform/data/data_source.h"

#include <QStringList>
#include <QTableView>

class DBGridModel;

// A read-only grid of a data source's dataset: one column per field titled with the field
// name, one row per held row, and the record indicator in the row header. The grid's current
// row is the dataset's current row: it follows every move, refresh, insert or delete made
// elsewhere, and a row chosen with the mouse or the keyboard moves the dataset there (which
// first finishes a row open for edit or insert). An error of that move goes to the
// application's error box and the grid stays on the dataset's row. Nothing is ever edited,
// inserted or deleted through the grid. A grid that is not on the screen keeps its rows but
// neither lays out nor scrolls while the dataset moves; it catches up when it is shown.
class DBGrid : public QTableView, private DataLink {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);

protected:
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyboardSearch(const QString& search) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void dataSetChanged() override;
    void recordChanged(Field* field) override;
    void stateChanged() override;
    void dataSourceDestroyed() override;

    Query* dataSet() const;
    void rebuild();
    void followDataSet();
    void moveDataSetTo(int row);
    void sizeColumns();

    DataSource* source_ = nullptr;
    DBGridModel* model_;
    bool following_ = false;
    bool behind_ = false;     // the dataset moved or changed while the grid was hidden
    QStringList columnNames_; // the columns last sized, to keep widths the user set
};

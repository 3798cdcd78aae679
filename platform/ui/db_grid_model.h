#pragma once
#include <QAbstractTableModel>

class Query;

// The rows of a query as a read-only table: one column per field, titled with the field name,
// one row per held row. Cell texts come from the query's display text, so a cell costs the
// same whatever the number of rows and a photo is never read for it. The vertical header
// carries the record indicator: ▶ on the current row, I while it is open for edit, * for a
// new row.
class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DBGridModel(QObject* parent = nullptr);

    Query* dataSet() const { return dataSet_; }
    // The query shown (nullptr: nothing); the table is rebuilt.
    void setDataSet(Query* dataSet);
    // The query's rows, fields or state changed: the table is rebuilt.
    void reload();
    // The current row or its state changed: the indicator moves.
    void currentChanged();
    // One value of the current row changed (a field assigned while the row is open).
    void currentValueChanged(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool active() const;
    int currentRow() const;

    void takeCounts();

    Query* dataSet_ = nullptr;
    // The counts as last announced to the views: the query may change them a moment before it
    // says so (a new row exists before its insert is reported).
    int rows_ = 0;
    int columns_ = 0;
    int indicatorRow_ = -1; // where the indicator was last drawn
};

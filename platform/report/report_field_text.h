#pragma once
#include "platform/report/report_text_item.h"

#include <QString>

class DataSource;

// The value of one field of the data source's current record, as text; nothing when the item
// is bound to no source or field, the dataset is closed or empty, or the value is null. The
// text stays inside the item: a long value is cut at its edges (or, wrapped, at its bottom).
class ReportFieldText : public ReportTextItem {
    Q_OBJECT
public:
    using ReportTextItem::ReportTextItem;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source) { source_ = source; }
    QString dataField() const { return field_; }
    void setDataField(const QString& name) { field_ = name; }

protected:
    QString textFor(const ReportRunContext& run) const override;
    bool clipsText() const override { return true; }

private:
    DataSource* source_ = nullptr;
    QString field_;
};

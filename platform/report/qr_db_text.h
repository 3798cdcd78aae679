#pragma once
#include "platform/report/qr_text_item.h"

#include <QString>

class DataSource;

// The value of one field of the data source's current record, as text; nothing when the item
// is bound to no source or field, the dataset is closed or empty, or the value is null. The
// text stays inside the item: a long value is cut at its edges (or, wrapped, at its bottom).
class QRDBText : public QRTextItem {
    Q_OBJECT
public:
    using QRTextItem::QRTextItem;

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* source) { source_ = source; }
    QString DataField() const { return field_; }
    void SetDataField(const QString& name) { field_ = name; }

protected:
    QString TextFor(const ReportRunContext& run) const override;
    bool ClipsText() const override { return true; }

private:
    DataSource* source_ = nullptr;
    QString field_;
};

#pragma once
#include "platform/report/qr_printable.h"

#include <QImage>
#include <QString>

class DataSource;

// The photo held in one field of the data source's current record, stretched to fill the
// item (proportions not kept). A missing, empty or unreadable photo prints nothing.
class QRDBImage : public QRPrintable {
    Q_OBJECT
public:
    using QRPrintable::QRPrintable;

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* source) { source_ = source; }
    QString DataField() const { return field_; }
    void SetDataField(const QString& name) { field_ = name; }

    void Prepare(const ReportRunContext& run) override;

protected:
    void PrintContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                       const ReportRunContext& run) const override;

private:
    DataSource* source_ = nullptr;
    QString field_;
    QImage picture_;
};

#pragma once
#include "platform/report/report_printable.h"

#include <QImage>
#include <QString>

class DataSource;

// The photo held in one field of the data source's current record, stretched to fill the
// item (proportions not kept). A missing, empty or unreadable photo prints nothing.
class ReportFieldImage : public ReportPrintable {
    Q_OBJECT
public:
    using ReportPrintable::ReportPrintable;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source) { source_ = source; }
    QString dataField() const { return field_; }
    void setDataField(const QString& name) { field_ = name; }

    void prepare(const ReportRunContext& run) override;

protected:
    void printContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                       const ReportRunContext& run) const override;

private:
    DataSource* source_ = nullptr;
    QString field_;
    QImage picture_;
};

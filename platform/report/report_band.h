#pragma once
#include "platform/report/report_printable.h"

#include <QColor>
#include <QObject>

#include <vector>

class Report;

// The kinds of band, in the order in which they stand on a page.
enum class BandType { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

// A strip of a report page as wide as the page's printable area, with its items. A printed
// band is first filled with its colour, then its items print in the order they were made.
class ReportBand : public QObject {
    Q_OBJECT
public:
    ReportBand(Report* report, BandType type, double heightMm);

    BandType type() const { return type_; }
    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    std::vector<ReportPrintable*> items() const;

    void prepare(const ReportRunContext& run);
    // area: the band's place on the device.
    void print(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
               const ReportRunContext& run) const;

private:
    BandType type_;
    double height_;
    QColor color_ = Qt::white;
};

#pragma once
#include "platform/report/qr_printable.h"

#include <QColor>
#include <QObject>

#include <vector>

class QuickRep;

// The kinds of band, in the order in which they stand on a page.
enum class BandType { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

// A strip of a report page as wide as the page's printable area, with its items. A printed
// band is first filled with its colour, then its items print in the order they were made.
class QRBand : public QObject {
    Q_OBJECT
public:
    QRBand(QuickRep* report, BandType type, double heightMm);

    BandType Type() const { return type_; }
    double Height() const { return height_; }
    void SetHeight(double mm) { height_ = mm; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    std::vector<QRPrintable*> Items() const;

    void Prepare(const ReportRunContext& run);
    // area: the band's place on the device.
    void Print(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
               const ReportRunContext& run) const;

private:
    BandType type_;
    double height_;
    QColor color_ = Qt::white;
};

/*
 * Places an item's geometry on the device relative to its band, then prints background, contents
 * and optional frame with the painter's state saved around them.
 */
#include "platform/report/qr_printable.h"

#include "platform/report/qr_band.h"
#include "platform/report/report_units.h"

#include <QPainter>

QRPrintable::QRPrintable(QRBand* band) : QObject(band) {}

QRectF QRPrintable::PrintArea(QPainter&, const QRectF& band, const ReportDeviceScale& scale,
                              const ReportRunContext&) const
{
    return scale.toDevice(geometry_).translated(band.topLeft());
}

void QRPrintable::Print(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                        const ReportRunContext& run) const
{
    const QRectF area = PrintArea(painter, band, scale, run);
    // Saving and restoring keeps pens, brushes and render hints set here or by PrintContents from
    // reaching later items.
    painter.save();
    // A transparent item leaves the band's fill showing behind its contents.
    if (!transparent_)
        painter.fillRect(area, color_);
    PrintContents(painter, area, scale, run);
    if (frame_) {
        // A line as wide as one pixel of the layout's screen, drawn inside the item's area.
        const double width = kFrameLineMm * scale.dotsPerMmX;
        QPen pen(frameColor_, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Insetting by half the width keeps the whole line inside area: with width 2 the rectangle
        // shrinks by 1 on each side.
        painter.drawRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
    painter.restore();
}

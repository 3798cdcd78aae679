/*
 * Places an item inside its band and prints it: first the background, then the contents drawn by
 * the subclass, then an optional frame. The painter's state is saved around all three, so one
 * item's pen, brush or font never carries over to the next item.
 */
#include "platform/report/report_printable.h"

#include "platform/report/report_band.h"
#include "platform/report/report_units.h"

#include <QPainter>

ReportPrintable::ReportPrintable(ReportBand* band) : QObject(band) {}

QRectF ReportPrintable::printArea(QPainter&, const QRectF& band, const ReportDeviceScale& scale,
                                  const ReportRunContext&) const
{
    // Example: geometry x of 5 mm at 47.24 dots per millimetre is about 236 dots, added to the
    // band's left edge.
    return scale.toDevice(geometry_).translated(band.topLeft());
}

void ReportPrintable::print(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                            const ReportRunContext& run) const
{
    const QRectF area = printArea(painter, band, scale, run);
    painter.save();
    // Items are transparent by default, so no fill is drawn unless that is turned off.
    if (!transparent_)
        painter.fillRect(area, color_);
    printContents(painter, area, scale, run);
    if (frame_) {
        // A line as wide as one pixel of the layout's screen, drawn inside the item's area.
        const double width = kFrameLineMm * scale.dotsPerMmX;
        QPen pen(frameColor_, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
    // Restoring here undoes the font, pen and brush set by printContents and by the frame.
    painter.restore();
}

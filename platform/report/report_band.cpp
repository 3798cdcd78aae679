/*
 * Gives a band its items, which are its QObject children of printable type, and passes each run's
 * prepare and print calls on to them in creation order.
 */
#include "platform/report/report_band.h"

#include "platform/report/report.h"

#include <QPainter>

// The report becomes the band's QObject parent, which is how Report::bands finds it.
ReportBand::ReportBand(Report* report, BandType type, double heightMm) : QObject(report), type_(type), height_(heightMm)
{
}

std::vector<ReportPrintable*> ReportBand::items() const
{
    std::vector<ReportPrintable*> items;
    for (QObject* child : children())
        if (auto* item = qobject_cast<ReportPrintable*>(child))
            items.push_back(item);
    return items;
}

void ReportBand::prepare(const ReportRunContext& run)
{
    for (ReportPrintable* item : items())
        item->prepare(run);
}

void ReportBand::print(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                       const ReportRunContext& run) const
{
    // The band's colour, white by default, is laid down first, under every item.
    painter.fillRect(area, color_);
    for (const ReportPrintable* item : items())
        item->print(painter, area, scale, run);
}

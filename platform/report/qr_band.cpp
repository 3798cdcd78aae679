/*
 * A band owns its items as Qt children, collects them on demand, and forwards preparation and
 * printing to each after filling its area with its colour.
 */
#include "platform/report/qr_band.h"

#include "platform/report/quick_rep.h"

#include <QPainter>

QRBand::QRBand(QuickRep* report, BandType type, double heightMm) : QObject(report), type_(type), height_(heightMm) {}

std::vector<QRPrintable*> QRBand::Items() const
{
    std::vector<QRPrintable*> items;
    // Children that are not printable items are skipped.
    for (QObject* child : children())
        if (auto* item = qobject_cast<QRPrintable*>(child))
            items.push_back(item);
    return items;
}

void QRBand::Prepare(const ReportRunContext& run)
{
    for (QRPrintable* item : Items())
        item->Prepare(run);
}

void QRBand::Print(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                   const ReportRunContext& run) const
{
    // The fill comes first so the items draw over it.
    painter.fillRect(area, color_);
    for (const QRPrintable* item : Items())
        item->Print(painter, area, scale, run);
}

/*
 * Fixes an item's text once per run, then prints it, aligned and optionally wrapped, within the
 * item's area. The area is inset when the item is framed. An auto-sized item's area is recomputed
 * from the prepared text at each print.
 */
#include "platform/report/report_text_item.h"

#include "platform/report/report_units.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Room between a framed item's line and its text.
constexpr double kTextPaddingMm = mmFromLayoutPixels(3);
// Room that an item moved in from the band's right edge keeps from it, clear of the page frame.
constexpr double kEdgeRoomMm = mmFromLayoutPixels(8);

} // namespace

void ReportTextItem::prepare(const ReportRunContext& run)
{
    // Every repaint of the run draws this text; textFor is not called again until the next run.
    prepared_ = textFor(run);
}

QRectF ReportTextItem::printArea(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                                 const ReportRunContext& run) const
{
    QRectF area = ReportPrintable::printArea(painter, band, scale, run);
    if (!autoSize_)
        return area;
    const QFontMetricsF metrics(font(run), painter.device());
    const double padding = frame() ? 2 * kTextPaddingMm * scale.dotsPerMmX : 0;
    // The width is the one-line advance plus padding on both sides when framed. For example, a
    // 400-dot text at 47.24 dots per millimetre gives 400 + 2 × 0.79375 × 47.24, about 475 dots.
    area.setWidth(metrics.horizontalAdvance(prepared_) + padding);
    // The height never drops below one line of the font.
    area.setHeight(std::max(area.height(), metrics.height()));
    // The right limit lies 8 layout pixels (about 2.12 mm) inside the band's right edge.
    const double rightmost = band.right() - kEdgeRoomMm * scale.dotsPerMmX;
    if (area.right() > rightmost)
        area.moveRight(rightmost);
    // If the text is wider than the band, it is pinned to the band's left edge instead and runs on
    // past the right.
    if (area.left() < band.left())
        area.moveLeft(band.left());
    return area;
}

void ReportTextItem::printContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                                   const ReportRunContext& run) const
{
    // An empty text draws nothing, not even with word wrap or a frame.
    if (prepared_.isEmpty())
        return;
    painter.setFont(font(run));
    painter.setPen(Qt::black);
    QRectF text = area;
    if (frame())
        text.adjust(kTextPaddingMm * scale.dotsPerMmX, kTextPaddingMm * scale.dotsPerMmY / 2,
                    -kTextPaddingMm * scale.dotsPerMmX, -kTextPaddingMm * scale.dotsPerMmY / 2);
    int flags = int(alignment_);
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    // Captions may draw beyond the area; field values are cut at its edges.
    if (!clipsText())
        flags |= Qt::TextDontClip;
    painter.drawText(text, flags, prepared_);
}

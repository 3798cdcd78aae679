#pragma once
#include "platform/report/report_printable.h"

#include <QString>

// An item that prints one text: on one line, cut at the item's edges, or wrapped within them.
// An auto-sized item takes the width of its text (one line) and grows from its left edge; one
// that would then run past the band's right edge is moved left to end just inside it, so it
// never crosses the page frame.
class ReportTextItem : public ReportPrintable {
    Q_OBJECT
public:
    using ReportPrintable::ReportPrintable;

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }

    void prepare(const ReportRunContext& run) override;
    // The text the last run prepared.
    QString preparedText() const { return prepared_; }

protected:
    // The text to print in this run.
    virtual QString textFor(const ReportRunContext& run) const = 0;
    // Whether text longer than the item is cut at its edges (values) or runs on (captions).
    virtual bool clipsText() const { return false; }

    QRectF printArea(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                     const ReportRunContext& run) const override;
    void printContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                       const ReportRunContext& run) const override;

private:
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    QString prepared_;
};

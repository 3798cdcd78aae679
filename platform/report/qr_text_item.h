#pragma once
#include "platform/report/qr_printable.h"

#include <QString>

// An item that prints one text: on one line, cut at the item's edges, or wrapped within them.
// An auto-sized item takes the width of its text (one line) and grows from its left edge; one
// that would then run past the band's right edge is moved left to end just inside it, so it
// never crosses the page frame.
class QRTextItem : public QRPrintable {
    Q_OBJECT
public:
    using QRPrintable::QRPrintable;

    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }

    void Prepare(const ReportRunContext& run) override;
    // The text the last run prepared.
    QString PreparedText() const { return prepared_; }

protected:
    // The text to print in this run.
    virtual QString TextFor(const ReportRunContext& run) const = 0;
    // Whether text longer than the item is cut at its edges (values) or runs on (captions).
    virtual bool ClipsText() const { return false; }

    QRectF PrintArea(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                     const ReportRunContext& run) const override;
    void PrintContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                       const ReportRunContext& run) const override;

private:
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    QString prepared_;
};

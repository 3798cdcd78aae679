/*
 * Declares a text item whose text is a fixed caption, set when it is made or through setCaption.
 * It is not clipped, so a long caption runs past the item's edges.
 */
#pragma once
#include "platform/report/report_text_item.h"

// A fixed caption.
class ReportLabel : public ReportTextItem {
    Q_OBJECT
public:
    ReportLabel(ReportBand* band, const QString& caption);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    QString textFor(const ReportRunContext& run) const override;

private:
    QString caption_;
};

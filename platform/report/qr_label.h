/*
 * Declares a text item whose printed text is its caption, set at construction and changeable
 * through SetCaption before printing.
 */
#pragma once
#include "platform/report/qr_text_item.h"

// A fixed caption.
class QRLabel : public QRTextItem {
    Q_OBJECT
public:
    QRLabel(QRBand* band, const QString& caption);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

protected:
    QString TextFor(const ReportRunContext& run) const override;

private:
    QString caption_;
};

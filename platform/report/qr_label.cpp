/*
 * Supplies the stored caption as the text item's content.
 */
#include "platform/report/qr_label.h"

QRLabel::QRLabel(QRBand* band, const QString& caption) : QRTextItem(band), caption_(caption) {}

QString QRLabel::TextFor(const ReportRunContext&) const
{
    return caption_;
}

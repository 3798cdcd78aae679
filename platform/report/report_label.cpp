/*
 * Stores the caption a label prints and returns it unchanged in every run.
 */
#include "platform/report/report_label.h"

ReportLabel::ReportLabel(ReportBand* band, const QString& caption) : ReportTextItem(band), caption_(caption) {}

QString ReportLabel::textFor(const ReportRunContext&) const
{
    return caption_;
}

/*
 * Formats the run's moment as the system locale's short date, a blank and its long time; QRSysData
 * prints that text.
 */
#include "platform/report/qr_sys_data.h"

#include <QLocale>

QString QRSysData::DateTimeText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), QLocale::LongFormat);
}

QString QRSysData::TextFor(const ReportRunContext& run) const
{
    return DateTimeText(run.moment);
}

#include "platform/report/report_system_data.h"

#include <QLocale>

QString ReportSystemData::dateTimeText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), QLocale::LongFormat);
}

QString ReportSystemData::textFor(const ReportRunContext& run) const
{
    return dateTimeText(run.moment);
}

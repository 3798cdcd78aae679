#include "platform/report/report_system_data.h"

#include "platform/data/date_time.h"

QString ReportSystemData::dateTimeText(const QDateTime& moment)
{
    // The program's own form, as its windows show dates, whatever the system locale says.
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString::fromStdString(
        formatDateAndTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()));
}

QString ReportSystemData::textFor(const ReportRunContext& run) const
{
    return dateTimeText(run.moment);
}

#pragma once
#include "platform/report/report_text_item.h"

#include <QDateTime>

// The date and time of the run, as "yyyy-M-d H:mm:ss".
class ReportSystemData : public ReportTextItem {
    Q_OBJECT
public:
    using ReportTextItem::ReportTextItem;

    static QString dateTimeText(const QDateTime& moment);

protected:
    QString textFor(const ReportRunContext& run) const override;
};

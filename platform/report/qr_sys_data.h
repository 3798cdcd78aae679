#pragma once
#include "platform/report/qr_text_item.h"

#include <QDateTime>

// The date and time of the run: the system's short date format, a blank and its long time
// format.
class QRSysData : public QRTextItem {
    Q_OBJECT
public:
    using QRTextItem::QRTextItem;

    static QString DateTimeText(const QDateTime& moment);

protected:
    QString TextFor(const ReportRunContext& run) const override;
};

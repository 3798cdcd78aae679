#include "platform/report/qr_db_text.h"

#include "platform/report/current_field.h"

#include "platform/data/query.h"

QString QRDBText::TextFor(const ReportRunContext&) const
{
    const Field* field = currentField(source_, field_);
    if (!field || field->IsNull())
        return {};
    QString text = QString::fromStdString(field->AsString());
    // Remarks typed on Windows end their lines with CR LF: one break each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

#include "platform/report/report_field_text.h"

#include "platform/report/current_field.h"

#include "platform/data/query.h"

QString ReportFieldText::textFor(const ReportRunContext&) const
{
    const Field* field = currentField(source_, field_);
    if (!field || field->isNull())
        return {};
    QString text = QString::fromStdString(field->asString());
    // Remarks typed on Windows end their lines with CR LF: one break each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

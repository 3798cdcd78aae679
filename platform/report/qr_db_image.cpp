/*
 * Decodes the bound field's photo during Prepare and draws the cached image stretched over the
 * item's area when printing.
 */
#include "platform/report/qr_db_image.h"

#include "platform/data/query.h"
#include "platform/image/picture.h"
#include "platform/report/current_field.h"

#include <QPainter>

void QRDBImage::Prepare(const ReportRunContext&)
{
    // Cleared first so a record without a photo does not print the previous record's picture.
    picture_ = QImage();
    const Field* field = currentField(source_, field_);
    if (!field || field->IsNull())
        return;
    const std::string bytes = field->AsBytes();
    picture_ = readPhotoValue(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void QRDBImage::PrintContents(QPainter& painter, const QRectF& area, const ReportDeviceScale&,
                              const ReportRunContext&) const
{
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture_);
}

/*
 * Reads the photo of the current record when a run is prepared, then draws that same image
 * stretched over the item's area each time the item is printed.
 */
#include "platform/report/report_field_image.h"

#include "platform/data/query.h"
#include "platform/image/picture.h"
#include "platform/report/current_field.h"

#include <QPainter>

void ReportFieldImage::prepare(const ReportRunContext&)
{
    // The image is cleared first, so a null field never shows the previous run's image.
    picture_ = QImage();
    const Field* field = currentField(source_, field_);
    if (!field || field->isNull())
        return;
    const std::string bytes = field->asBytes();
    picture_ = readPhotoValue(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void ReportFieldImage::printContents(QPainter& painter, const QRectF& area, const ReportDeviceScale&,
                                     const ReportRunContext&) const
{
    if (picture_.isNull())
        return;
    // Smooth scaling, since the image is stretched to the area's size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture_);
}

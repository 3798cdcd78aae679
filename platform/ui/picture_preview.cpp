/*
 * Shows a picture file in a fixed framed label, decoding it afresh on every showFile call and only
 * ever scaling it down.
 */
#include "platform/ui/picture_preview.h"

#include "platform/error.h"
#include "platform/image/picture.h"

#include <QPixmap>

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("picturePreview"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setFixedSize(204, 204); // 200 x 200 inside the frame
}

void PicturePreview::showFile(const QString& path)
{
    QImage picture;
    // An empty path or a decode Error leaves picture null, and the null pixmap set below then
    // clears the pane.
    if (!path.isEmpty()) {
        try {
            picture = decodeJpegFile(path);
        } catch (const Error&) {
        }
    }
    // contentsRect leaves out the frame, giving 200 x 200, so an 800 x 400 picture shows at 200 x
    // 100.
    const QSize room = contentsRect().size();
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(picture));
}

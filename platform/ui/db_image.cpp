/*
 * Shows a dataset photo field as a picture stretched over the frame's contents, connected through
 * a FieldDataLink whose first callback redisplays the field and whose second writes it back.
 * picture_ holds the decoded image and scaled_ holds its stretched pixmap, and both act as caches.
 * stale_ delays reading the field until a paint or a picture() call when the row moved while the
 * control was hidden. writing_ stops showField from reading back the value this control has just
 * written. Clipboard edits first go through link_.edit(), and setPicture reports the change with
 * link_.modified().
 */
#include "platform/ui/db_image.h"

#include "platform/data/query.h"
#include "platform/image/picture.h"
#include "platform/ui/application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFocusRect>

DBImage::DBImage(QWidget* parent) : QFrame(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

DBImage::~DBImage() = default;

QImage DBImage::picture()
{
    // A control that was hidden when the row moved reads the field now, so callers never receive
    // the emptied placeholder.
    if (stale_)
        loadFromField();
    return picture_;
}

void DBImage::setPicture(const QImage& picture)
{
    setShown(picture);
    link_.modified();
}

void DBImage::copyToClipboard()
{
    const QImage shown = picture();
    if (!shown.isNull())
        QGuiApplication::clipboard()->setImage(shown);
}

void DBImage::cutToClipboard()
{
    // Nothing is copied unless the row could be opened; a failed edit leaves both the clipboard
    // and the picture unchanged.
    if (picture().isNull() || !link_.edit())
        return;
    copyToClipboard();
    setPicture(QImage());
}

void DBImage::pasteFromClipboard()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasImage())
        return;
    // The image is checked before calling edit, so a clipboard without a picture does not open the
    // row.
    const QImage picture = qvariant_cast<QImage>(mime->imageData());
    if (picture.isNull() || !link_.edit())
        return;
    setPicture(picture);
}

void DBImage::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        // Cut and paste may throw from opening the row or from the field, so they run under the
        // application's guard, which shows the error and keeps the key handler going.
        Application::instance().guard([this] { cutToClipboard(); });
    } else if (event->matches(QKeySequence::Paste)) {
        Application::instance().guard([this] { pasteFromClipboard(); });
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        link_.reset();
    } else {
        // Keys not handled here go to QFrame and return before the accept below, so they can still
        // propagate.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DBImage::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (stale_)
        loadFromField();
    const QRect area = contentsRect();
    QPainter painter(this);
    if (!picture_.isNull() && !area.isEmpty()) {
        // The pixmap is rescaled only when the contents size changes. A repaint after a focus
        // change reuses it, and resizeEvent discards it.
        if (scaled_.size() != area.size())
            scaled_ = QPixmap::fromImage(picture_.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(area.topLeft(), scaled_);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = area.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    scaled_ = QPixmap();
    QFrame::resizeEvent(event);
}

void DBImage::showField()
{
    if (writing_)
        return; // the field now holds what the control shows
    // A hidden control drops its images and reads nothing until it is painted or asked for its
    // picture.
    if (isVisible()) {
        loadFromField();
    } else {
        picture_ = QImage();
        scaled_ = QPixmap();
        stale_ = true;
    }
    update();
}

void DBImage::loadFromField()
{
    // Cleared first, so a field that cannot be read is not read again on every paint.
    stale_ = false;
    scaled_ = QPixmap();
    picture_ = QImage();
    Field* field = link_.field();
    if (!field)
        return;
    try {
        const std::string bytes = field->asBytes();
        // fromRawData does not copy, which is why bytes has to stay alive until readPhotoValue
        // returns.
        picture_ = readPhotoValue(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    } catch (const std::exception&) {
        // Reading happens while painting, where no error can be shown: no picture instead.
        picture_ = QImage();
    }
}

void DBImage::setShown(const QImage& picture)
{
    picture_ = picture;
    stale_ = false;
    scaled_ = QPixmap();
    update();
}

void DBImage::writeField()
{
    Field* field = link_.field();
    if (!field)
        return;
    // Set around the assignment in case it notifies the link back into showField; it is reset
    // before rethrowing so a failed write does not silence later record changes.
    writing_ = true;
    try {
        if (picture_.isNull()) {
            field->clear();
        } else {
            const QByteArray bytes = bitmapFileBytes(picture_);
            field->setAsBytes(std::string(bytes.constData(), size_t(bytes.size())));
        }
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
}

#pragma once
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QRectF>

#include <optional>

class QPainter;
class ReportBand;

// What one run of a report hands its items: the moment of the run and the report's font.
struct ReportRunContext {
    QDateTime moment;
    QFont reportFont;
};

// How millimetres map onto the paint device of one run.
struct ReportDeviceScale {
    double dotsPerMmX = 1;
    double dotsPerMmY = 1;
    QRectF toDevice(const QRectF& mm) const
    {
        return {mm.x() * dotsPerMmX, mm.y() * dotsPerMmY, mm.width() * dotsPerMmX, mm.height() * dotsPerMmY};
    }
};

// An item that a band prints. Its place is given in millimetres from the band's top-left
// corner. A run first prepares every item (takes its value: the data of the current record,
// the moment of the run), then prints it as often as the pages are painted, so a preview
// that repaints shows the same page and a failing read stops the run before anything is shown.
class ReportPrintable : public QObject {
    Q_OBJECT
public:
    explicit ReportPrintable(ReportBand* band);

    QRectF geometry() const { return geometry_; }
    void setGeometry(const QRectF& mm) { geometry_ = mm; }

    // The report's font unless the item has its own.
    QFont font(const ReportRunContext& run) const { return font_.value_or(run.reportFont); }
    void setFont(const QFont& font) { font_ = font; }

    // The background is filled with Color unless the item is transparent.
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

    // A thin line around the item.
    bool frame() const { return frame_; }
    void setFrame(bool frame) { frame_ = frame; }
    QColor frameColor() const { return frameColor_; }
    void setFrameColor(const QColor& color) { frameColor_ = color; }

    // Takes the item's value for the run; errors of the data layer leave here.
    virtual void prepare(const ReportRunContext& run) = 0;

    // Prints the prepared item in the band whose area on the device is band (device units).
    void print(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
               const ReportRunContext& run) const;

protected:
    // The item's area on the device, for an item that sizes itself to its contents.
    virtual QRectF printArea(QPainter& painter, const QRectF& band, const ReportDeviceScale& scale,
                             const ReportRunContext& run) const;
    virtual void printContents(QPainter& painter, const QRectF& area, const ReportDeviceScale& scale,
                               const ReportRunContext& run) const = 0;

private:
    QRectF geometry_;
    std::optional<QFont> font_;
    QColor color_ = Qt::white;
    bool transparent_ = true;
    bool frame_ = false;
    QColor frameColor_ = Qt::black;
};

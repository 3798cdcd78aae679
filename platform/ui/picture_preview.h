#pragma once
#include <QLabel>
#include <QString>

// The preview pane of a picture dialog: the selected JPEG file's picture, decoded and checked as
// a picked photo is (decodeJpegFile), shrunk to fit the pane with its proportions kept and
// never enlarged. A file that cannot be read as a JPEG picture (a folder, a FIFO, a device, a
// file larger than any picture accepted, anything else) shows nothing, at once and quietly:
// choosing it is where the error is told.
class PicturePreview : public QLabel {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    void showFile(const QString& path);
};

#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture layer: JPEG decoding (libjpeg), and photos stored as BMP bitmaps.
// Qt Gui only, no Qt Widgets.

// Decodes the JPEG file at path (a file system path or a Qt resource path ":/...") to an
// RGB888 picture at its full size. Grayscale pictures come out grey in RGB; CMYK and YCCK
// pictures are converted to RGB (Adobe's inverted CMYK when the file carries an Adobe marker).
// Throws Error:
//   - className "EFOpenError", text `Cannot open file "<path>". <reason>` when the file
//     cannot be opened (missing, unreadable, a folder) or is no regular file ("Not a regular
//     file": a FIFO, a device); the file is opened without blocking, so neither can hang;
//   - className "EReadError" when reading fails, or when the file holds more bytes than a JPEG
//     of the largest picture accepted below can take (checked before reading; no more is read);
//   - className "EJPEG" with the decoder's own message when the bytes are not a JPEG picture
//     it can decode ("Not a JPEG file: starts with 0x89 0x50", "Premature end of JPEG file",
//     "Empty input file", ...);
//   - className "EOutOfMemory" when the picture is too large to hold.
QImage decodeJpegFile(const QString& path);

// The same for JPEG bytes held in memory (a picture read from a Qt resource, a database value).
QImage decodeJpegBytes(const QByteArray& bytes);

// The picture as the bytes of a .bmp file: file header, information header, colour table where
// the depth needs one, pixel rows bottom-up; nothing before it. Colour pictures are written with
// 24 bits per pixel; a picture with transparency is first laid on white. A null picture gives
// an empty array (an emptied photo).
QByteArray bitmapFileBytes(const QImage& picture);

// Where the bitmap starts in a stored photo value: 8 when the value is at least 8 bytes long and
// begins with the 8-byte header (16-bit count == 1, 16-bit type == 0x0100, 32-bit size == value
// length - 8, all little-endian), otherwise 0.
qsizetype photoBitmapStart(const QByteArray& value);

// The picture of a stored photo value: the bitmap from photoBitmapStart(value) on, read as
// "BMP" by QImage (every depth it reads). An empty, corrupt, truncated or non-bitmap value gives
// a null picture; never throws.
QImage readPhotoValue(const QByteArray& value);

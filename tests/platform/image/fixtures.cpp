/*
 * Builds test inputs for the picture layer: flat-coloured pictures, JPEG bytes, photo headers and
 * hand-made bitmap files, plus a way to capture what is printed to stderr. jpegOf uses Qt's writer
 * when a jpg plugin exists; otherwise it packs RGB rows and passes them to compressWithLibjpeg.
 * That compressor runs libjpeg's steps inside runCompress, whose setjmp is the target of the error
 * handler's longjmp, so a libjpeg error returns false instead of ending the process.
 * startStderrCapture and finishStderrCapture work as a pair: the saved descriptor and file from
 * the first go to the second.
 */
#include "fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>
#include <jpeglib.h>

QImage quadrantPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    // Odd sizes give the extra column and row to the right and bottom quadrants: width 33 gives 16
    // red columns and 17 green ones.
    const int w = width / 2, h = height / 2;
    painter.fillRect(0, 0, w, h, QColor(255, 0, 0));
    painter.fillRect(w, 0, width - w, h, QColor(0, 255, 0));
    painter.fillRect(0, h, w, height - h, QColor(0, 0, 255));
    painter.fillRect(w, h, width - w, height - h, QColor(255, 255, 255));
    return picture;
}

QByteArray jpegOf(const QImage& picture, int quality)
{
    if (QImageWriter::supportedImageFormats().contains("jpg")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(quality);
        EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
        return bytes;
    }
    // QImage scanlines are padded to 4 bytes, so each row is copied as exactly width * 3 bytes to
    // get the tightly packed rows compressWithLibjpeg expects.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    JpegSpec spec;
    spec.width = rgb.width();
    spec.height = rgb.height();
    spec.inColorSpace = JCS_RGB;
    spec.fileColorSpace = JCS_YCbCr;
    spec.quality = quality;
    return compressWithLibjpeg(spec, pixels);
}

// ---- libjpeg compressor, errors through setjmp/longjmp in one C-style function ----------

namespace {

// pub must stay the first member: libjpeg hands the handler only cinfo->err, which is cast back to
// this struct to reach jump and message.
struct CompressErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct CompressJob {
    jpeg_compress_struct cinfo;
    CompressErrors err;
    const JpegSpec* spec;
    const unsigned char* pixels;
    unsigned char* out;
    unsigned long outSize;
};

// Replaces libjpeg's error_exit, which must not return; the message is formatted into the job's
// buffer, and control jumps back to the setjmp in runCompress.
extern "C" void fixtureJpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<CompressErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void compressSteps(CompressJob* job)
{
    jpeg_compress_struct* cinfo = &job->cinfo;
    const JpegSpec* spec = job->spec;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &job->out, &job->outSize);
    // Size, components and input colour space must be set before jpeg_set_defaults, which picks
    // its defaults from in_color_space.
    cinfo->image_width = JDIMENSION(spec->width);
    cinfo->image_height = JDIMENSION(spec->height);
    cinfo->input_components = spec->components;
    cinfo->in_color_space = J_COLOR_SPACE(spec->inColorSpace);
    jpeg_set_defaults(cinfo);
    // Overrides the default file colour space; jpeg_set_colorspace also sets write_Adobe_marker,
    // so the spec's choice must be applied after it.
    jpeg_set_colorspace(cinfo, J_COLOR_SPACE(spec->fileColorSpace));
    cinfo->write_Adobe_marker = spec->adobeMarker ? TRUE : FALSE;
    // TRUE forces baseline quantisation tables.
    jpeg_set_quality(cinfo, spec->quality, TRUE);
    if (spec->progressive)
        jpeg_simple_progression(cinfo);
    jpeg_start_compress(cinfo, TRUE);
    const int rowBytes = spec->width * spec->components;
    // Rows go in one at a time, each located from next_scanline times the packed row length;
    // libjpeg's row type is non-const, hence the cast.
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<unsigned char*>(job->pixels) + cinfo->next_scanline * rowBytes;
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

bool runCompress(CompressJob* job)
{
    // setjmp sits in this frame, which stays live for all of compressSteps; that function holds
    // only plain pointers, so the jump back skips no destructor.
    if (setjmp(job->err.jump) != 0)
        return false;
    compressSteps(job);
    return true;
}

} // namespace

QByteArray compressWithLibjpeg(const JpegSpec& spec, const std::vector<unsigned char>& pixels)
{
    EXPECT_EQ(pixels.size(), std::size_t(spec.width) * spec.height * spec.components);
    // Value-initialising the job leaves out null and outSize 0, so jpeg_mem_dest allocates the
    // output buffer, and a job that failed before that step passes a null pointer to free.
    CompressJob job{};
    job.cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = fixtureJpegErrorExit;
    job.spec = &spec;
    job.pixels = pixels.data();
    const bool ok = runCompress(&job);
    // Runs on both paths, after success and after the jump from an error.
    jpeg_destroy_compress(&job.cinfo);
    // On failure the bytes are empty, and the EXPECT below reports libjpeg's formatted message.
    QByteArray bytes = ok ? QByteArray(reinterpret_cast<const char*>(job.out), qsizetype(job.outSize)) : QByteArray();
    std::free(job.out);
    EXPECT_TRUE(ok) << job.err.message;
    return bytes;
}

qsizetype jpegFrameSizeOffset(const QByteArray& jpeg)
{
    const auto* p = reinterpret_cast<const uchar*>(jpeg.constData());
    qsizetype at = 2; // after SOI
    // Each segment is FF, a marker byte, then a big-endian length that counts itself but not the
    // two marker bytes, so the next segment starts at at + 2 + length; the walk stops at any byte
    // that is not FF.
    while (at + 4 <= jpeg.size() && p[at] == 0xFF) {
        const uchar marker = p[at + 1];
        const qsizetype length = (p[at + 2] << 8) | p[at + 3];
        // SOF markers are C0 to CF except C4, C8 and CC, which are not frame headers; a frame at
        // offset 20 puts the height at 25 and the width at 27.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 5; // FF Cn, length (2), precision (1), then height
        // A start of scan means picture data begins with no frame header seen.
        if (marker == 0xDA)
            return -1;
        at += 2 + length;
    }
    return -1;
}

QByteArray photoHeader(quint16 count, quint16 type, quint32 size)
{
    QByteArray header(8, '\0');
    qToLittleEndian(count, header.data());
    qToLittleEndian(type, header.data() + 2);
    qToLittleEndian(size, header.data() + 4);
    return header;
}

QByteArray handMadeBitmap(const BitmapSpec& spec)
{
    // A 12-byte core header means 3-byte palette entries and 16-bit width and height; otherwise
    // entries take 4 bytes and sizes 32 bits.
    const bool core = spec.infoSize == 12;
    const int entry = core ? 3 : 4;
    // Pixel data starts after both headers, the masks and the palette: a 40-byte header with two
    // colours gives 14 + 40 + 8 = 62, and a core header with two gives 14 + 12 + 6 = 32.
    const qsizetype offBits =
        14 + spec.infoSize + qsizetype(spec.masks.size()) * 4 + qsizetype(spec.palette.size()) * entry;
    QByteArray b(offBits, '\0');
    char* p = b.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(offBits + spec.pixels.size()), p + 2);
    qToLittleEndian<quint32>(quint32(offBits), p + 10);
    qToLittleEndian<quint32>(quint32(spec.infoSize), p + 14);
    if (core) {
        qToLittleEndian<qint16>(qint16(spec.width), p + 18);
        qToLittleEndian<qint16>(qint16(spec.height), p + 20);
        qToLittleEndian<quint16>(1, p + 22);
        qToLittleEndian<quint16>(quint16(spec.bits), p + 24);
    } else {
        qToLittleEndian<qint32>(spec.width, p + 18);
        qToLittleEndian<qint32>(spec.height, p + 22);
        qToLittleEndian<quint16>(1, p + 26);
        qToLittleEndian<quint16>(quint16(spec.bits), p + 28);
        qToLittleEndian<quint32>(quint32(spec.compression), p + 30);
        qToLittleEndian<quint32>(quint32(spec.pixels.size()), p + 34);
        // Fields not written here, such as the resolution, stay zero from the buffer's fill.
        qToLittleEndian<quint32>(quint32(spec.palette.size()), p + 46);
    }
    qsizetype at = 14 + spec.infoSize;
    for (quint32 mask : spec.masks) {
        qToLittleEndian<quint32>(mask, p + at);
        at += 4;
    }
    // Stored as blue, green, red; the fourth byte of a 4-byte entry stays zero.
    for (QRgb colour : spec.palette) {
        p[at] = char(qBlue(colour));
        p[at + 1] = char(qGreen(colour));
        p[at + 2] = char(qRed(colour));
        at += entry;
    }
    return b + spec.pixels;
}

int startStderrCapture(std::FILE** file)
{
    // Flushing first keeps output buffered before the capture out of the file.
    std::fflush(stderr);
    *file = std::tmpfile();
    // Descriptor 2 is saved, then pointed at the temporary file, so writes made straight to the
    // descriptor are captured as well as those through stderr.
    const int saved = dup(2);
    dup2(fileno(*file), 2);
    return saved;
}

QByteArray finishStderrCapture(int savedFd, std::FILE* file)
{
    // Flushing before restoring sends anything still buffered into the file, not to the terminal.
    std::fflush(stderr);
    dup2(savedFd, 2);
    close(savedFd);
    QByteArray text;
    std::rewind(file);
    char chunk[512];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, qsizetype(n));
    // fclose also removes the tmpfile.
    std::fclose(file);
    return text;
}

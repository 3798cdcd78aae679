// JPEG decoding with libjpeg's classic API (libjpeg-turbo, jpeglib.h).
//
// How errors leave libjpeg. libjpeg reports a fatal error by calling err->error_exit, which
// must not return. Two ways out exist:
//   - throwing a C++ exception from error_exit: the exception would unwind through libjpeg's
//     C frames. The library is C built without -fexceptions, so whether that unwinding works
//     depends on its compiler flags (unwind tables), and the language gives no guarantee;
//   - setjmp/longjmp, the way libjpeg is designed to be used (example.c, djpeg): its state
//     lives in its own memory pools, which jpeg_destroy_decompress frees whatever point the
//     decoder stopped at.
// We use setjmp/longjmp, confined to runGuarded() below: every libjpeg call that can fail runs
// inside a step function called from there, and between that setjmp and a longjmp from onJpegErrorExit there
// are only libjpeg's C frames and the step, which keeps no C++ object with a destructor (plain
// pointers and integers only). So the jump skips no destructor, and the C++ code that owns
// the QImage and turns a failure into an Error exception lies outside the jump.

#include "platform/error.h"
#include "platform/image/picture.h"
#include "platform/os/input_file.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <cstring>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// The most bytes a decoded picture may take, counted as 32 bits per pixel (the form Qt reads a
// stored bitmap back into): Qt's program-wide image allocation limit, so that every picture
// decoded here can be stored as a bitmap and read back by readPhotoValue. 128 MB (about 33
// megapixels) unless the program sets another with QImageReader::setAllocationLimit; with no
// limit set, 2 GB. Larger pictures are refused before anything is allocated.
qint64 maxDecodedBytes()
{
    const int limitMb = QImageReader::allocationLimit();
    return limitMb > 0 ? qint64(limitMb) * 1024 * 1024 : qint64(2047) * 1024 * 1024;
}

// The most bytes a picked JPEG file may hold: twice the largest decoded picture. Even noise
// saved at the highest quality without colour subsampling takes under 3 bytes a pixel, against
// the 4 counted above, so every picture the decoder accepts fits, with room for its metadata.
qint64 maxJpegFileBytes()
{
    return 2 * maxDecodedBytes();
}

// Where the decoder is, for the rule on data that ends too early.
enum class JpegPhase { Header, Image, Finish };

struct JpegErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg sees a jpeg_error_mgr*
    std::jmp_buf jump;
    JpegPhase phase;
    bool ranOutOfData; // libjpeg's source said "Premature end of JPEG file" and made up an end
    char message[JMSG_LENGTH_MAX];
};

} // namespace

extern "C" {

// error_exit: keep the decoder's own formatted message, then return to runGuarded's setjmp.
// Never prints and never exits the process. An error that follows running out of data comes
// from the end libjpeg made up (a marker cut in half reads as nonsense), so the message names
// the cause: "Premature end of JPEG file".
static void onJpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    if (err->ranOutOfData)
        err->pub.msg_code = JWRN_JPEG_EOF;
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// emit_message: warnings and trace messages are never printed. Corrupt-data warnings are
// ignored: libjpeg recovers and the picture decodes. Data that ends too early is an error
// ("Premature end of JPEG file") when the picture is truncated: when it ends inside the
// headers, or when the decoder then misses picture data (it warns again: it hit the made-up
// end marker inside the scan). A picture that lacks only its final end marker still decodes,
// and so does one with garbage after its end.
static void onJpegMessage(j_common_ptr cinfo, int msgLevel)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    if (msgLevel >= 0)
        return; // trace message
    ++err->pub.num_warnings;
    if (err->phase == JpegPhase::Finish)
        return;
    const bool endOfData = err->pub.msg_code == JWRN_JPEG_EOF;
    if (endOfData && err->phase == JpegPhase::Image) {
        err->ranOutOfData = true;
        return;
    }
    if (endOfData || err->ranOutOfData) {
        err->pub.msg_code = JWRN_JPEG_EOF;
        onJpegErrorExit(cinfo);
    }
}

static void onJpegOutputMessage(j_common_ptr) {}

} // extern "C"

namespace {

using JpegStep = void (*)(j_decompress_ptr cinfo, void* context);

// The only setjmp. Returns false when libjpeg stopped with an error; the message is then in
// the error manager. Nothing here is touched after setjmp returns a second time.
bool runGuarded(JpegErrorManager* err, JpegStep step, j_decompress_ptr cinfo, void* context)
{
    if (setjmp(err->jump) != 0)
        return false;
    step(cinfo, context);
    return true;
}

// ---- the steps: C-style, plain data only -------------------------------------------------

struct SourceBytes {
    const unsigned char* data;
    unsigned long size;
};

void stepCreateAndReadHeader(j_decompress_ptr cinfo, void* context)
{
    const auto* source = static_cast<const SourceBytes*>(context);
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, source->data, source->size); // an empty buffer is an error here
    jpeg_read_header(cinfo, TRUE);
}

void stepStart(j_decompress_ptr cinfo, void*)
{
    switch (cinfo->jpeg_color_space) {
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK; // converted to RGB row by row below
        break;
    default:
        cinfo->out_color_space = JCS_RGB; // also grey: libjpeg-turbo repeats the grey value
        break;
    }
    jpeg_start_decompress(cinfo);
}

struct RowTarget {
    unsigned char* firstRow; // the QImage's bits, RGB888
    qsizetype bytesPerLine;
    unsigned char* cmykRow; // scratch row for CMYK output, null otherwise
    bool adobeInverted;
};

void cmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) { // plain CMYK: 0 is no ink
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Inverted (Adobe): 255 is no ink, so the value is already the remaining light.
        rgb[0] = static_cast<unsigned char>((c * k + 127) / 255);
        rgb[1] = static_cast<unsigned char>((m * k + 127) / 255);
        rgb[2] = static_cast<unsigned char>((y * k + 127) / 255);
    }
}

void stepReadRows(j_decompress_ptr cinfo, void* context)
{
    const auto* target = static_cast<const RowTarget*>(context);
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char* row = target->firstRow + cinfo->output_scanline * target->bytesPerLine;
        JSAMPROW out = target->cmykRow ? target->cmykRow : row;
        if (jpeg_read_scanlines(cinfo, &out, 1) != 1)
            break; // no row: jpeg_finish_decompress then reports the missing rows
        if (target->cmykRow)
            cmykRowToRgb(target->cmykRow, row, cinfo->output_width, target->adobeInverted);
    }
}

void stepFinish(j_decompress_ptr cinfo, void*)
{
    jpeg_finish_decompress(cinfo);
}

// ---- the C++ side ------------------------------------------------------------------------

// Owns the decoder; destroys it on every way out (jpeg_destroy_decompress never fails and
// accepts a decoder that jpeg_create_decompress left half made).
struct Decoder {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};

    Decoder()
    {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = onJpegErrorExit;
        err.pub.emit_message = onJpegMessage;
        err.pub.output_message = onJpegOutputMessage;
        err.phase = JpegPhase::Header;
        err.ranOutOfData = false;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void run(JpegStep step, void* context = nullptr)
    {
        if (!runGuarded(&err, step, &cinfo, context))
            throw Error(err.message, "EJPEG");
    }

    // Fails with one of libjpeg's own messages (format_message only formats; it cannot fail).
    [[noreturn]] void failWith(int messageCode)
    {
        err.pub.msg_code = messageCode;
        (*err.pub.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), err.message);
        throw Error(err.message, "EJPEG");
    }
};

// Whether every coefficient of every component of a progressive picture got its last bit.
bool fullyRefined(const jpeg_decompress_struct& info)
{
    if (!info.coef_bits)
        return false;
    for (int c = 0; c < info.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[c][k] != 0)
                return false;
    return true;
}

[[noreturn]] void throwTooLarge(JDIMENSION width, JDIMENSION height)
{
    throw Error("Out of memory: the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels",
                "EOutOfMemory");
}

} // namespace

QImage decodeJpegBytes(const QByteArray& bytes)
{
    Decoder decoder;
    SourceBytes source{reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long>(bytes.size())};
    decoder.run(stepCreateAndReadHeader, &source);

    const jpeg_decompress_struct& info = decoder.cinfo;
    // Checked before jpeg_start_decompress, which may already allocate for the whole picture.
    const qint64 maxBytes = maxDecodedBytes();
    if (qint64(info.image_width) * info.image_height * 4 > maxBytes)
        throwTooLarge(info.image_width, info.image_height);
    // Whole-picture coefficient buffers (progressive pictures) take up to 8 bytes a pixel.
    decoder.cinfo.mem->max_memory_to_use = long(2 * maxBytes);

    decoder.err.phase = JpegPhase::Image;
    decoder.run(stepStart);
    // A progressive picture is read whole by jpeg_start_decompress. Cut between two scans it
    // draws no further warning, but its coefficients are not all refined to the last bit.
    if (decoder.err.ranOutOfData && info.progressive_mode && !fullyRefined(info))
        decoder.failWith(JWRN_JPEG_EOF);

    QImage picture(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (picture.isNull())
        throwTooLarge(info.output_width, info.output_height);
    std::vector<unsigned char> cmykRow;
    if (info.out_color_space == JCS_CMYK)
        cmykRow.resize(std::size_t(info.output_width) * 4);

    RowTarget target{picture.bits(), picture.bytesPerLine(), cmykRow.empty() ? nullptr : cmykRow.data(),
                     info.saw_Adobe_marker != 0};
    decoder.run(stepReadRows, &target);

    decoder.err.phase = JpegPhase::Finish;
    decoder.run(stepFinish);
    return picture;
}

QImage decodeJpegFile(const QString& path)
{
    const std::string named = "\"" + path.toStdString() + "\". ";
    if (path.startsWith(u':')) { // a picture of our own, compiled into the program
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            throw Error("Cannot open file " + named + resource.errorString().toStdString(), "EFOpenError");
        return decodeJpegBytes(resource.readAll());
    }

    // A picked file may be anything: a FIFO must not hang the window, a device or a huge file
    // must not be read without end.
    InputFile file(path);
    if (file.error() != 0)
        throw Error("Cannot open file " + named + std::strerror(file.error()), "EFOpenError");
    if (!file.isRegularFile())
        throw Error("Cannot open file " + named +
                        (S_ISDIR(file.status().st_mode) ? std::strerror(EISDIR) : "Not a regular file"),
                    "EFOpenError");
    const qint64 maxBytes = maxJpegFileBytes();
    const auto tooLarge = [&] {
        return Error("Cannot read file " + named + "It is larger than a picture this program accepts (" +
                         std::to_string(maxBytes / (1024 * 1024)) + " MB)",
                     "EReadError");
    };
    if (file.status().st_size > maxBytes)
        throw tooLarge();

    // Read to the end, which may lie further than at the fstat (a file still being written),
    // but never past the limit.
    QByteArray bytes(qsizetype(file.status().st_size + 1), Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        const ssize_t got = file.read(bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0)
            throw Error("Cannot read file " + named + std::strerror(errno), "EReadError");
        size += got;
        if (size < bytes.size())
            break;
        if (size > maxBytes)
            throw tooLarge();
        bytes.resize(qsizetype(std::min(2 * size, maxBytes + 1)));
    }
    bytes.truncate(qsizetype(size));
    return decodeJpegBytes(bytes);
}

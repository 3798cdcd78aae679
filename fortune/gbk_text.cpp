/*
 * Converts GBK bytes to a QString, and counts the bytes a QString would take in GBK, both by
 * running iconv through a scoped Converter into a 256-byte buffer. Each pass keeps or counts what
 * one iconv step wrote, then acts on why it stopped: a full buffer (E2BIG) just loops, an invalid
 * or cut-off sequence is stepped over and replaced or counted, and any other error throws.
 */
#include "fortune/gbk_text.h"

#include "platform/error.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace augurel {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        // iconv_open reports failure as (iconv_t)-1 with errno set; the message names both
        // encodings.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Error(std::string("No text conversion from ") + from + " to " + to + ": " + std::strerror(errno));
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as fits into out; returns iconv's result and leaves errno set.
    size_t step(char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        return iconv(cd_, &in, &inLeft, &out, &outLeft);
    }

private:
    iconv_t cd_;
};

// The length of the UTF-8 sequence that starts with lead (QString::toUtf8 writes only valid
// sequences).
size_t utf8Length(unsigned char lead)
{
    // Only the lead byte decides: below 0x80 one byte, 0xE0 to 0xEF three, 0xF0 and up four, the
    // rest two.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

} // namespace

QString fromGbk(const QByteArray& bytes)
{
    Converter converter("UTF-8", "GBK");
    QByteArray input = bytes;
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    QByteArray result;
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = converter.step(in, inLeft, out, outLeft);
        // errno is read at once, before the append can change it.
        const int failure = done == static_cast<size_t>(-1) ? errno : 0;
        result.append(buffer, static_cast<qsizetype>(out - buffer));
        if (failure == EILSEQ || failure == EINVAL) {
            result.append("\xEF\xBF\xBD");
            // Skipping one byte rather than two lets the byte after a bad lead start the next
            // character.
            ++in;
            --inLeft;
        } else if (failure != 0 && failure != E2BIG) {
            throw Error(std::string("GBK text cannot be read: ") + std::strerror(failure));
        }
    }
    return QString::fromUtf8(result);
}

int gbkByteCount(const QString& text)
{
    Converter converter("GBK", "UTF-8");
    QByteArray input = text.toUtf8();
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    int count = 0;
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = converter.step(in, inLeft, out, outLeft);
        const int failure = done == static_cast<size_t>(-1) ? errno : 0;
        count += static_cast<int>(out - buffer);
        if (failure == EILSEQ || failure == EINVAL) {
            // The whole UTF-8 sequence is skipped, so an unencodable 4-byte character counts 2,
            // not once per byte.
            const size_t skip = std::min(utf8Length(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
            count += 2;
        } else if (failure != 0 && failure != E2BIG) {
            throw Error(std::string("Text cannot be measured in GBK: ") + std::strerror(failure));
        }
    }
    return count;
}

} // namespace augurel

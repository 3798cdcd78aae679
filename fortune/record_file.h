#pragma once

#include "platform/os/input_file.h"

#include <QString>

#include <cstddef>

namespace augurel {

// True when fileName names a file (or a link to one); a folder of that name does not count.
bool fileExists(const QString& fileName);

// A file of fixed-size records, opened for reading only and read in file order. Every operation
// is checked: a failure throws Error(text, "EInOutError") with a short text for it ("File not
// found", "File access denied", "Read beyond end of file", else the system's own text). The file is
// closed when the object goes, also when a read failed. Other programs may read and write the
// file meanwhile: nothing is locked.
class RecordFile {
public:
    RecordFile(const QString& fileName, std::size_t recordSize);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // True when the file, at its present size, holds no further whole record; the bytes of a
    // last, incomplete record do not count.
    bool atEnd() const;

    // Reads the next record into record (recordSize bytes).
    void read(void* record);

private:
    InputFile file_;
    std::size_t recordSize_;
    long long recordsRead_ = 0;
};

} // namespace augurel

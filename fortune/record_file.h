#pragma once

#include "platform/os/input_file.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace augurel {

// True when fileName names a file (or a link to one); a folder of that name does not count.
bool fileExists(const QString& fileName);

// A file of fixed-size records, opened for reading only and read in file order, in blocks of
// many records (a record a read call made a pass over a large file take minutes). Every
// operation is checked: a failure throws Error(text, "EInOutError") with a short text for it
// ("File not found", "File access denied", "Read beyond end of file", else the system's own
// text). Anything but a regular file (a folder, a FIFO, a device) is refused as access denied.
// The file is closed when the object goes, also when a read failed. Other programs may read and
// write the file meanwhile: nothing is locked.
class RecordFile {
public:
    RecordFile(const QString& fileName, std::size_t recordSize);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // True when the file, at its present size, holds no further whole record; the bytes of a
    // last, incomplete record do not count. Whole records read ahead count as still there.
    bool atEnd();

    // Reads the next record into record (recordSize bytes).
    void read(void* record);

    // Drops the records read ahead: from the next record on, the file is read as it is now. For
    // callers that let time pass between two records (a message the user closes).
    void catchUp();

private:
    void readAhead();

    InputFile file_;
    std::size_t recordSize_;
    long long recordsRead_ = 0;
    long long wholeRecords_ = 0; // at the size last taken
    std::vector<char> ahead_;    // bytes read ahead, from the next record on
    std::size_t aheadUsed_ = 0;
};

} // namespace augurel

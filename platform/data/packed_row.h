#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// What a held value is: one of the engine's storage classes, or Unread for a value that is read
// only when asked for (what the row holds of it is up to its reader).
enum class CellType : uint8_t { Null, Integer, Real, Text, Blob, Unread };

// One held row in one buffer: each column's type byte, then where each column's value ends,
// then the values back to back (a number as its 8 bytes, a text or blob as its bytes, a value
// read later as whatever its reader keeps). A 100,000-row snapshot then costs one allocation
// per row and a few bytes per column, not an object per field.
class PackedRow {
public:
    PackedRow() = default;

    int columns() const { return data_.empty() ? 0 : count(data_); }
    CellType type(int column) const { return CellType(data_[size_t(2 + column)]); }
    std::string_view bytes(int column) const
    {
        const uint32_t begin = column == 0 ? headerSize(columns()) : end(column - 1);
        return std::string_view(data_).substr(begin, end(column) - begin);
    }
    int64_t integer(int column) const { return number<int64_t>(column); }
    double real(int column) const { return number<double>(column); }
    // The memory the row's buffer takes besides the row itself.
    size_t heldBytes() const { return data_.capacity(); }

    // Builds a row column by column, in order.
    class Builder {
    public:
        // payload: the bytes the values will take, when known, to allocate once.
        explicit Builder(int columns, size_t payload = 0)
        {
            data_.reserve(headerSize(columns) + payload);
            data_.resize(headerSize(columns));
            const uint16_t n = uint16_t(columns);
            std::memcpy(data_.data(), &n, 2);
        }
        void add(CellType type, const void* bytes, size_t size)
        {
            data_[size_t(2 + next_)] = char(type);
            data_.append(static_cast<const char*>(bytes), size);
            const uint32_t end = uint32_t(data_.size());
            std::memcpy(data_.data() + endsAt(data_) + 4 * size_t(next_), &end, 4);
            ++next_;
        }
        template <typename T> void addNumber(CellType type, T value) { add(type, &value, sizeof value); }
        PackedRow finish()
        {
            if (data_.capacity() > data_.size() + 64)
                data_.shrink_to_fit();
            PackedRow row;
            row.data_ = std::move(data_);
            return row;
        }

    private:
        std::string data_;
        int next_ = 0;
    };

private:
    static uint32_t headerSize(int columns) { return uint32_t(2 + 5 * columns); }
    static int count(const std::string& data)
    {
        uint16_t n;
        std::memcpy(&n, data.data(), 2);
        return n;
    }
    static size_t endsAt(const std::string& data) { return 2 + size_t(count(data)); }
    uint32_t end(int column) const
    {
        uint32_t e;
        std::memcpy(&e, data_.data() + endsAt(data_) + 4 * size_t(column), 4);
        return e;
    }
    template <typename T> T number(int column) const
    {
        T value{};
        const std::string_view b = bytes(column);
        if (b.size() == sizeof value)
            std::memcpy(&value, b.data(), sizeof value);
        return value;
    }

    std::string data_;
};

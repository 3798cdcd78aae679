#pragma once
#include "support/sqlite_exec.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Changes one entry of an index in the database file at path and leaves every page well formed:
// the last character of the index's smallest key (text of column, which must fit on one page)
// becomes a smaller one, so the keys stay in order. Only comparing the index with its table
// finds it (PRAGMA integrity_check does, quick_check does not).
inline void changeSmallestIndexEntry(const std::string& path, const std::string& index, const std::string& table,
                                     const std::string& column)
{
    const int page =
        std::stoi(selectValue(path, "SELECT rootpage FROM sqlite_master WHERE name = ?", {index}).value_or("0"));
    const auto pageSize = std::stoul(selectValue(path, "PRAGMA page_size").value_or("0"));
    const std::string key = selectValue(path, "SELECT \"" + column + "\" FROM \"" + table + "\" WHERE \"" + column +
                                                  "\" IS NOT NULL ORDER BY 1 LIMIT 1")
                                .value_or("");
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t start = size_t(page - 1) * pageSize;
    const size_t at = bytes.find(key, start);
    if (page < 1 || key.empty() || at == std::string::npos || at + key.size() > start + pageSize)
        throw std::runtime_error("no entry " + key + " in the index " + index);
    bytes[at + key.size() - 1] = char(bytes[at + key.size() - 1] - 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

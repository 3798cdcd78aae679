#pragma once
// What the files that make up Query share. Only platform/data includes it.
#include "platform/data/query.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace query_internal {

// The class names the error box shows: a rule of the dataset broken, or the engine refusing.
inline const char* const kDatabaseError = "EDatabaseError";
inline const char* const kProviderError = "EOleException";

inline std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Names compared without regard to case, without copying them.
inline bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// A name as a quoted identifier of the statement text: it can only mean a table or column.
std::string quoted(const std::string& name);
// A table of the stored database, named in the main schema so that nothing of the connection's
// temporary schema can stand in for it.
std::string storedTable(const std::string& name);

// What a column holds, from its declared type; size: the characters a text column takes (0: any).
FieldKind kindOf(const std::string& declared, int& size);

// The held type of a value as the engine hands it over, by the engine's type code.
inline CellType cellTypeOf(int engineType)
{
    switch (engineType) {
    case SQLITE_INTEGER: return CellType::Integer;
    case SQLITE_FLOAT: return CellType::Real;
    case SQLITE_TEXT: return CellType::Text;
    case SQLITE_BLOB: return CellType::Blob;
    default: return CellType::Null;
    }
}

// The name the engine's typeof() gives a stored value of that type, and back.
inline const char* typeofName(CellType type)
{
    switch (type) {
    case CellType::Integer: return "integer";
    case CellType::Real: return "real";
    case CellType::Text: return "text";
    case CellType::Blob: return "blob";
    default: return "null";
    }
}
inline CellType cellTypeNamed(const char* typeofName)
{
    if (!typeofName)
        return CellType::Null;
    switch (typeofName[0]) {
    case 'i': return CellType::Integer;
    case 'r': return CellType::Real;
    case 't': return CellType::Text;
    case 'b': return CellType::Blob;
    default: return CellType::Null;
    }
}

// A prepared statement, finalized when it goes.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace query_internal

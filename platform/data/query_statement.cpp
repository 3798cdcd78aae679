// Query's statement: its lines and parameters, preparing it, and the keyed rewrite of a
// "select * from <table>" that makes one table's rows writable.
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/query_internal.h"
#include "platform/error.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace query_internal;

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isIdentChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// Reads a keyword at pos (case-insensitive) followed by a blank, a bracket or the end.
bool keywordAt(const std::string& s, size_t pos, const char* word)
{
    const size_t n = std::strlen(word);
    if (s.size() < pos + n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[pos + i])) != word[i])
            return false;
    return pos + n == s.size() || !isIdentChar(static_cast<unsigned char>(s[pos + n]));
}

size_t skipSpace(const std::string& s, size_t pos)
{
    while (pos < s.size() && isSpace(s[pos]))
        ++pos;
    return pos;
}

} // namespace

// Backquotes, not double quotes: a double-quoted name that no column bears would be taken as
// text, and a renamed or dropped column would read as its own name in every row.
std::string query_internal::quoted(const std::string& name)
{
    std::string out = "`";
    for (char c : name) {
        if (c == '`')
            out += '`';
        out += c;
    }
    return out + "`";
}

std::string query_internal::storedTable(const std::string& name)
{
    return "main." + quoted(name);
}

// ---------------------------------------------------------------- Lines and parameters

void Lines::clear()
{
    owner_.close();
    lines_.clear();
    owner_.params_.rebuild(text());
}

void Lines::add(const std::string& line)
{
    owner_.close();
    lines_.push_back(line);
    owner_.params_.rebuild(text());
}

std::string Lines::text() const
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            text += "\n";
        text += lines_[i];
    }
    return text;
}

Parameter* Parameters::findParam(const std::string& name)
{
    for (auto& p : params_)
        if (sameName(p.name(), name))
            return &p;
    return nullptr;
}

Parameter& Parameters::paramByName(const std::string& name)
{
    if (Parameter* p = findParam(name))
        return *p;
    throw Error(owner_.name() + ": Parameter '" + name + "' not found", kDatabaseError);
}

// A colon followed by a name declares a parameter; quoted text, quoted names and comments
// are skipped, and "::" is no parameter.
void Parameters::rebuild(const std::string& s)
{
    std::vector<Parameter> fresh;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = s.find(close, i + 1);
            if (end == std::string::npos)
                break;
            i = end;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            const size_t end = s.find('\n', i);
            if (end == std::string::npos)
                break;
            i = end;
        } else if (c == ':') {
            if (i + 1 < s.size() && s[i + 1] == ':') {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < s.size() && isIdentChar(static_cast<unsigned char>(s[j])))
                ++j;
            if (j > i + 1) {
                std::string name = s.substr(i + 1, j - i - 1);
                const bool known = std::any_of(fresh.begin(), fresh.end(),
                                               [&](const Parameter& p) { return sameName(p.name(), name); });
                if (!known) {
                    // Values set before survive a rebuild under the same name.
                    Parameter p(name);
                    if (Parameter* old = findParam(name); old && old->value())
                        p.setValue(*old->value());
                    fresh.push_back(std::move(p));
                }
            }
            i = j - 1;
        }
    }
    params_ = std::move(fresh);
}

// ---------------------------------------------------------------- The statement run

sqlite3_stmt* Query::prepare(const std::string& sql, bool requireSingle) const
{
    if (!connection_ || !connection_->connected())
        fail("Missing Connection or ConnectionString", true, kDatabaseError);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection_->handle(), sql.c_str(), int(sql.size()), &stmt, &tail) != SQLITE_OK)
        fail(connection_->errorText(), false, kProviderError);
    if (!stmt)
        fail("CommandText does not return a result set", true, kDatabaseError);
    if (requireSingle && tail) {
        const std::string rest(tail);
        if (rest.find_first_not_of(" \t\r\n;") != std::string::npos) {
            sqlite3_finalize(stmt);
            fail("Characters found after end of SQL statement", false, kProviderError);
        }
    }
    return stmt;
}

void Query::bindParams(sqlite3_stmt* stmt) const
{
    for (const Parameter& p : params_.items()) {
        const int index = sqlite3_bind_parameter_index(stmt, (":" + p.name()).c_str());
        if (index == 0)
            continue;
        if (!p.value())
            fail("No value given for one or more required parameters", false, kProviderError);
        sqlite3_bind_text(stmt, index, p.value()->data(), int(p.value()->size()), SQLITE_TRANSIENT);
    }
}

namespace {

// Whether the rest of a "select * from <table> <rest>" could mean something else once the
// select list holds more than the table's columns: a compound select (its parts must have as
// many columns), grouping (a result row stands for several stored rows), or an ORDER BY term
// that is a column number (the engine takes "order by 1", "(1)" or "+1" as the first result
// column). Quoted text, quoted names, comments and anything in brackets are skipped.
bool restDependsOnSelectList(const std::string& s)
{
    int depth = 0;
    bool inOrderBy = false;
    bool termStarts = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isSpace(c))
            continue;
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            const size_t end = s.find('\n', i);
            i = end == std::string::npos ? s.size() : end;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 1;
            continue;
        }
        if (termStarts) {
            if (c == '(' || c == '+' || c == '-') {
                depth += c == '(';
                continue;
            }
            termStarts = false;
            if (std::isdigit(static_cast<unsigned char>(c)) ||
                (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))))
                return true;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const size_t end = s.find(c == '[' ? ']' : c, i + 1);
            i = end == std::string::npos ? s.size() : end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',') {
            termStarts = depth == 0 && inOrderBy;
        } else if (isIdentChar(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < s.size() && isIdentChar(static_cast<unsigned char>(s[j])))
                ++j;
            if (depth == 0) {
                const std::string word = upper(s.substr(i, j - i));
                if (word == "UNION" || word == "INTERSECT" || word == "EXCEPT" || word == "GROUP" || word == "HAVING" ||
                    word == "WINDOW")
                    return true;
                if (word == "ORDER") {
                    const size_t by = skipSpace(s, j);
                    if (keywordAt(s, by, "by")) {
                        inOrderBy = termStarts = true;
                        j = by + 2;
                    }
                } else if (word == "LIMIT") {
                    inOrderBy = false;
                }
            }
            i = j - 1;
        }
    }
    return false;
}

} // namespace

// A "select * from <table>" with nothing but a where, order by or limit after the table name
// is one table's rows. It is read as "select <key>, <columns> from <table> <rest>", so writes find
// exactly the row read and blob columns come as type and length only; the typed statement (typed,
// prepared) gives the columns, their names and the table as the engine resolved them, and the
// rewrite is made only where it leaves the answer as typed. Returns the prepared rewrite, or null
// for a read-only result.
sqlite3_stmt* Query::planStatement(const std::string& text, sqlite3_stmt* typed)
{
    table_.clear();
    key_.clear();
    columns_.clear();
    lazy_.clear();
    typeOnly_.clear();
    wholeTable_ = false;
    statement_ = text;

    size_t p = skipSpace(text, 0);
    if (!keywordAt(text, p, "select"))
        return nullptr;
    p = skipSpace(text, p + 6);
    if (p >= text.size() || text[p] != '*')
        return nullptr;
    p = skipSpace(text, p + 1);
    if (!keywordAt(text, p, "from"))
        return nullptr;
    p = skipSpace(text, p + 4);
    std::string table;
    if (p < text.size() && (text[p] == '"' || text[p] == '[' || text[p] == '`')) {
        const char close = text[p] == '[' ? ']' : text[p];
        const size_t end = text.find(close, p + 1);
        if (end == std::string::npos)
            return nullptr;
        table = text.substr(p + 1, end - p - 1);
        p = end + 1;
    } else {
        const size_t b = p;
        while (p < text.size() && isIdentChar(static_cast<unsigned char>(text[p])))
            ++p;
        table = text.substr(b, p - b);
    }
    if (table.empty())
        return nullptr;
    const std::string rest = text.substr(p);
    const size_t r = skipSpace(rest, 0);
    const bool plainRest =
        r == rest.size() || rest.find_first_not_of(" \t\r\n;", r) == std::string::npos ||
        (r > 0 && (keywordAt(rest, r, "where") || keywordAt(rest, r, "order") || keywordAt(rest, r, "limit")));
    if (!plainRest || restDependsOnSelectList(rest))
        return nullptr;

    // Every column must be a column of that very table of the stored database as the engine found
    // it (not of a view of that name, nor a computed one), and the key must not be hidden by a
    // column of its name.
    const int n = sqlite3_column_count(typed);
    const char* realName = n > 0 ? sqlite3_column_table_name(typed, 0) : nullptr;
    const char* schema = n > 0 ? sqlite3_column_database_name(typed, 0) : nullptr;
    if (!realName || !sameName(realName, table) || !schema || std::strcmp(schema, "main") != 0)
        return nullptr;
    std::vector<std::string> columns;
    std::vector<bool> lazy, typeOnly;
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(typed, i);
        const char* origin = sqlite3_column_origin_name(typed, i);
        const char* from = sqlite3_column_table_name(typed, i);
        if (!name || !origin || !from || std::strcmp(name, origin) != 0 || std::strcmp(from, realName) != 0)
            return nullptr;
        columns.emplace_back(name);
        const char* decl = sqlite3_column_decltype(typed, i);
        int size = 0;
        const FieldKind kind = kindOf(decl ? decl : "", size);
        // A long text after a blob is read lazily too: reading it at open would make the engine
        // walk the whole blob before it.
        const bool afterBlob = std::find(lazy.begin(), lazy.end(), true) != lazy.end();
        lazy.push_back(kind == FieldKind::Blob || (kind == FieldKind::Memo && afterBlob));
        typeOnly.push_back(lazy.back() && kind != FieldKind::Blob);
    }
    std::string key;
    for (const char* alias : {"rowid", "_rowid_", "oid"})
        if (std::none_of(columns.begin(), columns.end(), [&](const std::string& c) { return sameName(c, alias); })) {
            key = alias;
            break;
        }
    if (key.empty())
        return nullptr;

    table_ = realName;
    key_ = key;
    columns_ = std::move(columns);
    lazy_ = std::move(lazy);
    typeOnly_ = std::move(typeOnly);
    const std::string keyed = "SELECT " + key_ + ", " + selectList() + " FROM " + storedTable(table_) + rest;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection_->handle(), keyed.c_str(), int(keyed.size()), &stmt, nullptr) != SQLITE_OK ||
        sqlite3_column_count(stmt) != 1 + n + int(std::count(lazy_.begin(), lazy_.end(), true))) {
        // A table without a row key (WITHOUT ROWID): its rows are shown as typed, read-only.
        sqlite3_finalize(stmt);
        table_.clear();
        key_.clear();
        columns_.clear();
        lazy_.clear();
        typeOnly_.clear();
        return nullptr;
    }
    statement_ = keyed;
    wholeTable_ = !keywordAt(rest, r, "where");
    return stmt;
}

std::string Query::selectList() const
{
    std::string list;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (i)
            list += ", ";
        if (typeOnly_[i])
            list += "typeof(" + quoted(columns_[i]) + "), NULL";
        else if (lazy_[i])
            list += "typeof(" + quoted(columns_[i]) + "), length(" + quoted(columns_[i]) + ")";
        else
            list += quoted(columns_[i]);
    }
    return list;
}

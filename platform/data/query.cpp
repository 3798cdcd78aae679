#include "platform/data/query.h"

#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/date_time.h"
#include "platform/data/value_digest.h"
#include "platform/os/error.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

const char* const kDatabaseError = "EDatabaseError";
const char* const kProviderError = "EOleException";
const char* const kRowChanged =
    "Row cannot be located for updating. Some values may have been changed since it was last read";
// A trigger can make the engine skip an insert without an error; the row then is not stored.
const char* const kInsertDropped = "The new row was not stored: the database dropped it";

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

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

// Names compared without regard to case, without copying them.
bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

size_t skipSpace(const std::string& s, size_t pos)
{
    while (pos < s.size() && isSpace(s[pos]))
        ++pos;
    return pos;
}

FieldKind kindOf(const std::string& declared, int& size)
{
    size = 0;
    const std::string t = upper(declared);
    const auto open = t.find('(');
    if (open != std::string::npos) {
        const char* b = t.data() + open + 1;
        std::from_chars(b, t.data() + t.size(), size);
    }
    if (t.find("BLOB") != std::string::npos || t.find("OLE") != std::string::npos ||
        t.find("BINARY") != std::string::npos)
        return FieldKind::Blob;
    if (t.find("DATE") != std::string::npos || t.find("TIME") != std::string::npos)
        return FieldKind::DateTime;
    if (t.find("CHAR") != std::string::npos || ((t.find("TEXT") != std::string::npos) && size > 0))
        return FieldKind::Text;
    if (t.find("TEXT") != std::string::npos || t.find("MEMO") != std::string::npos ||
        t.find("CLOB") != std::string::npos)
        return FieldKind::Memo;
    if (t.find("INT") != std::string::npos || t.find("REAL") != std::string::npos ||
        t.find("FLOA") != std::string::npos || t.find("DOUB") != std::string::npos ||
        t.find("NUM") != std::string::npos || t.find("DEC") != std::string::npos)
        return FieldKind::Number;
    return FieldKind::Text;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

// ---------------------------------------------------------------- Field

Field::Field(Query& owner, int index, std::string name, FieldKind kind, int size)
    : owner_(owner), index_(index), name_(std::move(name)), kind_(kind), size_(size)
{
}

bool Field::isNull() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return true;
    return owner_.currentValue(index_).type == Query::CellType::Null;
}

std::string Field::asString() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return {};
    const Query::Value v = owner_.currentValue(index_);
    if (v.type == Query::CellType::Unread)
        return asBytes();
    return owner_.textOf(v, kind_);
}

double Field::asDateTime() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return 0;
    const Query::Value v = owner_.currentValue(index_);
    switch (v.type) {
    case Query::CellType::Integer: return double(v.integer);
    case Query::CellType::Real: return v.real;
    case Query::CellType::Text: {
        double d = 0;
        if (parseDateTime(v.bytes, d))
            return d;
        throw Error("'" + v.bytes + "' is not a valid date and time", "EConvertError");
    }
    default: return 0;
    }
}

std::string Field::asBytes() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return {};
    const Query::Value v = owner_.currentValue(index_);
    switch (v.type) {
    case Query::CellType::Null: return {};
    case Query::CellType::Text:
    case Query::CellType::Blob: return v.bytes;
    case Query::CellType::Unread: return owner_.loadBytes(owner_.rows_[size_t(owner_.current_)], index_);
    default: return owner_.textOf(v, kind_);
    }
}

void Field::setAsString(const std::string& value)
{
    owner_.requireEditing();
    Query::Value v;
    if (kind_ == FieldKind::DateTime) {
        if (value.empty()) {
            v.type = Query::CellType::Null;
        } else {
            double d = 0;
            if (!parseDateTime(value, d))
                throw Error("'" + value + "' is not a valid date and time", "EConvertError");
            v.type = Query::CellType::Real;
            v.real = d;
        }
    } else if (kind_ == FieldKind::Blob) {
        v.type = value.empty() ? Query::CellType::Null : Query::CellType::Blob;
        v.bytes = value;
    } else {
        // An emptied text is stored as empty text, not as a missing value: the login compares
        // empty names and passwords as empty text.
        v.type = Query::CellType::Text;
        v.bytes = value;
    }
    owner_.setValue(index_, std::move(v));
}

void Field::setAsDateTime(double value)
{
    owner_.requireEditing();
    Query::Value v;
    v.type = Query::CellType::Real;
    v.real = value;
    owner_.setValue(index_, std::move(v));
}

void Field::setAsBytes(const std::string& bytes)
{
    owner_.requireEditing();
    Query::Value v;
    v.type = Query::CellType::Blob;
    v.bytes = bytes;
    owner_.setValue(index_, std::move(v));
}

void Field::clear()
{
    owner_.requireEditing();
    owner_.setValue(index_, Query::Value{});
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

// ---------------------------------------------------------------- Held rows

Query::RowSet::RowSet() : rows_(std::make_shared<Snapshot>()) {}

std::vector<Query::Row>& Query::RowSet::mutableRows()
{
    if (rows_.use_count() > 1) {
        auto own = std::make_shared<Snapshot>();
        own->rows = rows_->rows;
        rows_ = std::move(own);
    }
    rows_->published = false;
    return rows_->rows;
}

void Query::RowSet::reset(std::vector<Row> rows)
{
    auto own = std::make_shared<Snapshot>();
    own->rows = std::move(rows);
    rows_ = std::move(own);
}

std::vector<std::weak_ptr<Query::Snapshot>>& Query::published()
{
    static std::vector<std::weak_ptr<Snapshot>> snapshots;
    return snapshots;
}

namespace {

// What the rows a statement reads depend on besides the statement: the commits of other
// connections (the data version) and the changes made through this one.
std::string dataState(sqlite3* db)
{
    int64_t version = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return std::to_string(version) + "/" + std::to_string(sqlite3_total_changes64(db));
}

void appendKeyPart(std::string& key, const std::string& part)
{
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

} // namespace

// Empty when the result is not to be shared: only a writable result is, whose rows depend on
// nothing but the table's rows (a typed statement may call functions such as random()).
std::string Query::snapshotKey() const
{
    if (table_.empty())
        return {};
    sqlite3* db = connection_->handle();
    std::string key;
    appendKeyPart(key, std::to_string(reinterpret_cast<uintptr_t>(db)));
    appendKeyPart(key, dataState(db));
    const size_t end = statement_.find_last_not_of(" \t\r\n;");
    appendKeyPart(key, statement_.substr(0, end == std::string::npos ? 0 : end + 1));
    for (const Parameter& p : params_.items()) {
        appendKeyPart(key, p.name());
        appendKeyPart(key, p.value() ? "=" + *p.value() : "");
    }
    return key;
}

std::shared_ptr<Query::Snapshot> Query::sharedSnapshot(const std::string& key) const
{
    auto& snapshots = published();
    std::shared_ptr<Snapshot> found;
    std::erase_if(snapshots, [&](const std::weak_ptr<Snapshot>& weak) {
        std::shared_ptr<Snapshot> s = weak.lock();
        if (!s || !s->published)
            return true;
        if (!found && s->key == key)
            found = std::move(s);
        return false;
    });
    return found;
}

// ---------------------------------------------------------------- Query

Query::Query(std::string name, Connection* connection)
    : name_(std::move(name)), sql_(*this), params_(*this)
{
    setConnection(connection);
}

Query::~Query()
{
    if (connection_)
        connection_->detach(this);
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->dataSetDestroyed();
}

void Query::setConnection(Connection* connection)
{
    close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

[[noreturn]] void Query::fail(const std::string& message, bool prefixName, const char* className) const
{
    throw Error(prefixName ? name_ + ": " + message : message, className);
}

void Query::requireActive() const
{
    if (state_ == DataSetState::Inactive)
        fail("Cannot perform this operation on a closed dataset", true, kDatabaseError);
}

void Query::requireEditing() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        fail("Dataset not in edit or insert mode", true, kDatabaseError);
}

void Query::requireWritable() const
{
    requireActive();
    if (readOnly())
        fail("Cannot modify a read-only dataset", true, kDatabaseError);
}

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
                if (word == "UNION" || word == "INTERSECT" || word == "EXCEPT" || word == "GROUP" ||
                    word == "HAVING" || word == "WINDOW")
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
    const bool plainRest = r == rest.size() || rest.find_first_not_of(" \t\r\n;", r) == std::string::npos ||
                           (r > 0 && (keywordAt(rest, r, "where") || keywordAt(rest, r, "order") ||
                                      keywordAt(rest, r, "limit")));
    if (!plainRest || restDependsOnSelectList(rest))
        return nullptr;

    // Every column must be a column of that very table as the engine found it (not of a view of
    // that name, nor a computed one), and the key must not be hidden by a column of its name.
    const int n = sqlite3_column_count(typed);
    const char* realName = n > 0 ? sqlite3_column_table_name(typed, 0) : nullptr;
    if (!realName || !sameName(realName, table))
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
    const std::string keyed = "SELECT " + key_ + ", " + selectList() + " FROM " + quoted(table_) + rest;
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

// The fields are the typed statement's columns, whether the rows come from it or from its
// keyed rewrite.
void Query::buildFields(sqlite3_stmt* typed)
{
    fields_.clear();
    const int n = sqlite3_column_count(typed);
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(typed, i);
        int size = 0;
        const FieldKind kind = kindOf(decl ? decl : "", size);
        fields_.push_back(std::make_unique<Field>(*this, i, sqlite3_column_name(typed, i), kind, size));
    }
}

Query::Row Query::readOneRow(sqlite3_stmt* stmt, bool withRowid) const
{
    Row row;
    int col = withRowid ? 1 : 0;
    if (withRowid)
        row.rowid = sqlite3_column_int64(stmt, 0);
    const int n = int(fields_.size());
    // The bytes the row takes, so its buffer is allocated once.
    size_t payload = 0;
    for (int i = 0, c = col; i < n; ++i, ++c) {
        if (withRowid && lazy_[size_t(i)]) {
            payload += 1 + sizeof(int64_t);
            ++c;
            continue;
        }
        const int type = sqlite3_column_type(stmt, c);
        payload += type == SQLITE_TEXT || type == SQLITE_BLOB ? size_t(sqlite3_column_bytes(stmt, c)) : 8;
    }
    PackedRow::Builder values(n, payload);
    for (int i = 0; i < n; ++i) {
        if (withRowid && lazy_[size_t(i)]) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            const int64_t length = sqlite3_column_type(stmt, col + 1) == SQLITE_NULL
                                       ? -1
                                       : sqlite3_column_int64(stmt, col + 1);
            col += 2;
            if (!type || type[0] == 'n') {
                values.add(uint8_t(CellType::Null), nullptr, 0);
            } else {
                char unread[1 + sizeof length];
                unread[0] = char(type[0] == 'b'   ? CellType::Blob
                                 : type[0] == 't' ? CellType::Text
                                 : type[0] == 'r' ? CellType::Real
                                                  : CellType::Integer);
                std::memcpy(unread + 1, &length, sizeof length);
                values.add(uint8_t(CellType::Unread), unread, sizeof unread);
            }
            continue;
        }
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: values.addNumber(uint8_t(CellType::Integer), int64_t(sqlite3_column_int64(stmt, col))); break;
        case SQLITE_FLOAT: values.addNumber(uint8_t(CellType::Real), sqlite3_column_double(stmt, col)); break;
        case SQLITE_TEXT:
            values.add(uint8_t(CellType::Text), sqlite3_column_text(stmt, col), size_t(sqlite3_column_bytes(stmt, col)));
            break;
        case SQLITE_BLOB:
            values.add(uint8_t(CellType::Blob), sqlite3_column_blob(stmt, col), size_t(sqlite3_column_bytes(stmt, col)));
            break;
        default: values.add(uint8_t(CellType::Null), nullptr, 0);
        }
        ++col;
    }
    row.values = values.finish();
    return row;
}

void Query::readRows(sqlite3_stmt* stmt, std::vector<Row>& into, bool withRowid)
{
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            into.push_back(readOneRow(stmt, withRowid));
        } else if (rc == SQLITE_DONE) {
            return;
        } else {
            fail(connection_->errorText(), false, kProviderError);
        }
    }
}

void Query::open()
{
    if (active())
        return;
    if (!connection_ || !connection_->connected())
        fail("Missing Connection or ConnectionString", true, kDatabaseError);
    const std::string text = sql_.text();
    Connection::StatementGuard guard(*connection_);
    Statement typed;
    typed.stmt = prepare(text, true);
    bindParams(typed.stmt);
    if (sqlite3_column_count(typed.stmt) == 0) {
        // Carried out as typed (it may change rows), but it gives the grid nothing to show.
        const int rc = sqlite3_step(typed.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(connection_->errorText(), false, kProviderError);
        guard.finish();
        fail("CommandText does not return a result set", true, kDatabaseError);
    }
    Statement keyed;
    keyed.stmt = planStatement(text, typed.stmt);
    if (keyed.stmt)
        bindParams(keyed.stmt);
    buildFields(typed.stmt);
    digests_.clear();
    previews_.clear();
    try {
        const std::string key = snapshotKey();
        if (std::shared_ptr<Snapshot> shared = key.empty() ? nullptr : sharedSnapshot(key)) {
            rows_.reset(std::move(shared));
        } else {
            std::vector<Row> rows;
            readRows(keyed.stmt ? keyed.stmt : typed.stmt, rows, keyed.stmt != nullptr);
            rows_.reset(std::move(rows));
            if (!key.empty()) {
                rows_.shared()->key = key;
                rows_.shared()->published = true;
                published().push_back(rows_.shared());
            }
        }
        guard.finish();
    } catch (...) {
        fields_.clear();
        throw;
    }
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    state_ = DataSetState::Browse;
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::close()
{
    if (state_ == DataSetState::Inactive)
        return;
    state_ = DataSetState::Inactive;
    rows_.reset(std::vector<Row>{});
    digests_.clear();
    previews_.clear();
    edit_.clear();
    changed_.clear();
    modified_ = false;
    current_ = 0;
    bof_ = eof_ = true;
    notifyStateChanged();
    notifyDataSetChanged();
    fields_.clear();
}

void Query::checkBrowseMode()
{
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    notifyUpdateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void Query::setFlagsAfterReread()
{
    bof_ = eof_ = rows_.empty();
}

void Query::first()
{
    checkBrowseMode();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::last()
{
    checkBrowseMode();
    current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::next()
{
    checkBrowseMode();
    if (eof_)
        return;
    bof_ = eof_ = false;
    if (current_ + 1 < int(rows_.size()))
        ++current_;
    else
        eof_ = true;
    notifyRecordChanged();
}

void Query::prior()
{
    checkBrowseMode();
    if (bof_)
        return;
    bof_ = eof_ = false;
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
    notifyRecordChanged();
}

void Query::moveTo(int row)
{
    checkBrowseMode();
    if (row < 0 || row >= int(rows_.size()) || row == current_)
        return;
    current_ = row;
    bof_ = eof_ = false;
    notifyRecordChanged();
}

Query::Value Query::valueOf(const Row& row, int column) const
{
    Value v;
    v.type = CellType(row.values.type(column));
    switch (v.type) {
    case CellType::Integer: v.integer = row.values.integer(column); break;
    case CellType::Real: v.real = row.values.real(column); break;
    case CellType::Text:
    case CellType::Blob: v.bytes.assign(row.values.bytes(column)); break;
    case CellType::Unread: {
        const std::string_view unread = row.values.bytes(column);
        v.stored = CellType(unread[0]);
        std::memcpy(&v.length, unread.data() + 1, sizeof v.length);
        const auto digest = digests_.find({row.rowid, column});
        if (digest != digests_.end()) {
            v.digested = true;
            v.digest = digest->second;
        }
        break;
    }
    default: break;
    }
    return v;
}

Query::Value Query::currentValue(int column) const
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return edit_[size_t(column)];
    if (rows_.empty())
        return {};
    return valueOf(rows_[size_t(current_)], column);
}

void Query::setValue(int column, Value v)
{
    edit_[size_t(column)] = std::move(v);
    changed_[size_t(column)] = true;
    modified_ = true;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyRecordChanged(fields_[size_t(column)].get());
}

// Reads a lazily read value of a held row while the stored row still holds every value the
// snapshot read (other than the lazily read ones), else none: a row whose key went to another
// row after a delete never lends it its photo. A value changed elsewhere in a row that is
// otherwise the same is read as it is now. The first read notes the digest of the bytes, which
// writes require from then on, so a photo changed elsewhere to one of the same length is seen.
std::string Query::loadBytes(const Row& row, int column)
{
    std::string bytes = fetchLazy(row, quoted(columns_[size_t(column)]));
    if (row.rowid != 0 && row.values.type(column) == uint8_t(CellType::Unread))
        digests_.try_emplace({row.rowid, column}, valueDigest(bytes.data(), bytes.size()));
    return bytes;
}

// A row read again: what was learnt of its lazily read values no longer holds.
void Query::forgetLazyReads(int64_t rowid)
{
    const std::pair<int64_t, int> first{rowid, std::numeric_limits<int>::min()};
    digests_.erase(digests_.lower_bound(first), digests_.upper_bound({rowid, std::numeric_limits<int>::max()}));
    previews_.erase(previews_.lower_bound(first), previews_.upper_bound({rowid, std::numeric_limits<int>::max()}));
}

// An expression of a lazily read column, under the same test as loadBytes.
std::string Query::fetchLazy(const Row& row, const std::string& expression) const
{
    if (row.rowid == 0 || table_.empty())
        return {};
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    Statement st;
    st.stmt = prepare("SELECT " + expression + " FROM " + quoted(table_) + whereStoredRow(row, binds, false), false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        fail(sqlite3_errmsg(connection_->handle()), false, kProviderError);
    const auto* b = static_cast<const char*>(sqlite3_column_blob(st.stmt, 0));
    return std::string(b ? b : "", size_t(sqlite3_column_bytes(st.stmt, 0)));
}

// The start of a lazily read long text for a grid cell, read once per row and kept: enough
// characters to fill the widest cell, never the whole of a long remark.
std::string Query::memoPreview(const Row& row, int column) const
{
    const std::pair<int64_t, int> id{row.rowid, column};
    if (const auto kept = previews_.find(id); kept != previews_.end())
        return kept->second;
    std::string text;
    try {
        text = fetchLazy(row, "substr(" + quoted(columns_[size_t(column)]) + ", 1, 1000)");
    } catch (const std::exception&) {
        return {}; // a cell shows nothing rather than failing the paint
    }
    if (previews_.size() >= 4096)
        previews_.clear();
    previews_.emplace(id, text);
    return text;
}

std::string Query::textOf(const Value& v, FieldKind kind) const
{
    switch (v.type) {
    case CellType::Null: return {};
    case CellType::Integer:
        return kind == FieldKind::DateTime ? formatDateTime(double(v.integer)) : std::to_string(v.integer);
    case CellType::Real: {
        if (kind == FieldKind::DateTime)
            return formatDateTime(v.real);
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, v.real);
        return std::string(buf, res.ptr);
    }
    case CellType::Unread: return {};
    default: return v.bytes;
    }
}

std::string Query::displayText(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(fields_.size()))
        return {};
    const FieldKind kind = fields_[size_t(column)]->kind();
    const Value v = (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
                        ? edit_[size_t(column)]
                        : valueOf(rows_[size_t(row)], column);
    if (v.type == CellType::Null)
        return {};
    // A grid cell shows a placeholder for a picture and the first line of a long text.
    const bool lazyText = v.type == CellType::Unread && v.stored == CellType::Text && kind != FieldKind::Blob;
    if (kind == FieldKind::Blob || v.type == CellType::Blob || (v.type == CellType::Unread && !lazyText))
        return "(BLOB)";
    std::string text = lazyText ? memoPreview(rows_[size_t(row)], column) : textOf(v, kind);
    if (kind == FieldKind::Memo) {
        const auto eol = text.find_first_of("\r\n");
        if (eol != std::string::npos)
            text = text.substr(0, eol) + "…";
    }
    return text;
}

bool Query::isNullAt(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(fields_.size()))
        return true;
    return rows_[size_t(row)].values.type(column) == uint8_t(CellType::Null);
}

Field* Query::findField(const std::string& name)
{
    for (auto& f : fields_)
        if (sameName(f->fieldName(), name))
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const std::string& name)
{
    if (Field* f = findField(name))
        return *f;
    fail("Field '" + name + "' not found", true, kDatabaseError);
}

void Query::insert()
{
    requireWritable();
    checkBrowseMode();
    Row placeholder;
    PackedRow::Builder nulls(int(fields_.size()));
    for (size_t i = 0; i < fields_.size(); ++i)
        nulls.add(uint8_t(CellType::Null), nullptr, 0);
    placeholder.values = nulls.finish();
    if (rows_.empty())
        current_ = 0;
    std::vector<Row>& rows = rows_.mutableRows();
    rows.insert(rows.begin() + current_, std::move(placeholder));
    edit_.assign(fields_.size(), Value{});
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = DataSetState::Insert;
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::edit()
{
    requireWritable();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    edit_.clear();
    for (size_t i = 0; i < fields_.size(); ++i)
        edit_.push_back(valueOf(rows_[size_t(current_)], int(i)));
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = DataSetState::Edit;
    notifyStateChanged();
}

namespace {

void bindValue(sqlite3_stmt* stmt, int index, int type, int64_t integer, double real, const std::string& bytes)
{
    switch (type) {
    case 1: sqlite3_bind_int64(stmt, index, integer); break;
    case 2: sqlite3_bind_double(stmt, index, real); break;
    case 3: sqlite3_bind_text(stmt, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT); break;
    case 4: sqlite3_bind_blob(stmt, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(stmt, index);
    }
}

int bindType(uint8_t cellType)
{
    // CellType: Null 0, Integer 1, Real 2, Text 3, Blob 4
    return cellType <= 4 ? cellType : 0;
}

} // namespace

// The stored row is found by its key and by every value it had when it was read, so a row that
// another program changed or deleted meanwhile is not overwritten. A lazily read value counts by
// its type and length and, once its bytes were read, their digest; without lazyToo those values
// are left out, which still tells the same row from another that took its key.
std::string Query::whereStoredRow(const Row& row, std::vector<std::function<void(sqlite3_stmt*, int&)>>& binds,
                                  bool lazyToo) const
{
    std::string where = " WHERE " + key_ + "=?";
    const int64_t rowid = row.rowid;
    binds.push_back([rowid](sqlite3_stmt* s, int& i) { sqlite3_bind_int64(s, i++, rowid); });
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (lazy_[c] && !lazyToo)
            continue;
        const Value v = valueOf(row, int(c));
        const std::string col = quoted(columns_[c]);
        if (v.type == CellType::Unread) {
            static const char* const names[] = {"null", "integer", "real", "text", "blob"};
            const std::string typeName = names[uint8_t(v.stored) <= 4 ? uint8_t(v.stored) : 0];
            where += " AND typeof(" + col + ")=?";
            binds.push_back([typeName](sqlite3_stmt* s, int& i) {
                sqlite3_bind_text(s, i++, typeName.c_str(), -1, SQLITE_TRANSIENT);
            });
            // A text read by its type alone has no length to compare until its bytes are read.
            if (v.length >= 0) {
                where += " AND length(" + col + ") IS ?";
                const int64_t length = v.length;
                binds.push_back([length](sqlite3_stmt* s, int& i) { sqlite3_bind_int64(s, i++, length); });
            }
            if (v.digested) {
                where += " AND value_digest(" + col + ")=?";
                const int64_t digest = int64_t(v.digest);
                binds.push_back([digest](sqlite3_stmt* s, int& i) { sqlite3_bind_int64(s, i++, digest); });
            }
        } else if (v.type == CellType::Null) {
            where += " AND " + col + " IS NULL";
        } else {
            where += " AND " + col + " IS ?";
            binds.push_back([v](sqlite3_stmt* s, int& i) {
                bindValue(s, i++, bindType(uint8_t(v.type)), v.integer, v.real, v.bytes);
            });
        }
    }
    return where;
}

Query::Row Query::fetchRowById(int64_t rowid) const
{
    Statement st;
    st.stmt = prepare("SELECT " + key_ + ", " + selectList() + " FROM " + quoted(table_) + " WHERE " + key_ + "=?",
                      false);
    sqlite3_bind_int64(st.stmt, 1, rowid);
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_ROW)
        return readOneRow(st.stmt, true);
    if (rc != SQLITE_DONE)
        fail(sqlite3_errmsg(connection_->handle()), false, kProviderError);
    return Row{}; // rowid 0: the row is gone
}

void Query::post()
{
    requireEditing();
    notifyUpdateRecord();
    sqlite3* db = connection_->handle();
    const Row& row = rows_[size_t(current_)];
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    std::string sql;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (!changed_[c])
            continue;
        const Value v = edit_[c];
        binds.push_back([v](sqlite3_stmt* s, int& i) {
            bindValue(s, i++, bindType(uint8_t(v.type)), v.integer, v.real, v.bytes);
        });
    }
    const bool anyChange = !binds.empty();
    if (state_ == DataSetState::Insert) {
        if (anyChange) {
            std::string names, marks;
            for (size_t c = 0; c < columns_.size(); ++c) {
                if (!changed_[c])
                    continue;
                names += (names.empty() ? "" : ", ") + quoted(columns_[c]);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql = "INSERT INTO " + quoted(table_) + " (" + names + ") VALUES (" + marks + ")";
        } else {
            sql = "INSERT INTO " + quoted(table_) + " DEFAULT VALUES";
        }
    } else if (anyChange) {
        std::string sets;
        for (size_t c = 0; c < columns_.size(); ++c)
            if (changed_[c])
                sets += (sets.empty() ? "" : ", ") + quoted(columns_[c]) + "=?";
        sql = "UPDATE " + quoted(table_) + " SET " + sets + whereStoredRow(row, binds);
    }

    if (!sql.empty()) {
        Statement st;
        st.stmt = prepare(sql, false);
        int index = 1;
        for (auto& bind : binds)
            bind(st.stmt, index);
        if (sqlite3_step(st.stmt) != SQLITE_DONE)
            fail(sqlite3_errmsg(db), false, kProviderError);
        if (sqlite3_changes(db) == 0)
            fail(state_ == DataSetState::Edit ? kRowChanged : kInsertDropped, false, kProviderError);
        const int64_t rowid = state_ == DataSetState::Insert ? sqlite3_last_insert_rowid(db) : row.rowid;
        Row stored = fetchRowById(rowid);
        if (stored.rowid != 0) {
            forgetLazyReads(rowid);
            rows_.mutableRows()[size_t(current_)] = std::move(stored);
        }
    }
    state_ = DataSetState::Browse;
    edit_.clear();
    changed_.clear();
    modified_ = false;
    setFlagsAfterReread();
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    if (state_ == DataSetState::Insert) {
        std::vector<Row>& rows = rows_.mutableRows();
        rows.erase(rows.begin() + current_);
        if (current_ >= int(rows_.size()))
            current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    }
    state_ = DataSetState::Browse;
    edit_.clear();
    changed_.clear();
    modified_ = false;
    setFlagsAfterReread();
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::remove()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        fail("Cannot perform this operation on an empty dataset", true, kDatabaseError);
    requireWritable();
    sqlite3* db = connection_->handle();
    const Row& row = rows_[size_t(current_)];
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    const std::string sql = "DELETE FROM " + quoted(table_) + whereStoredRow(row, binds);
    Statement st;
    st.stmt = prepare(sql, false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    if (sqlite3_step(st.stmt) != SQLITE_DONE)
        fail(sqlite3_errmsg(db), false, kProviderError);
    if (sqlite3_changes(db) == 0)
        fail(kRowChanged, false, kProviderError);
    forgetLazyReads(row.rowid);
    std::vector<Row>& rows = rows_.mutableRows();
    rows.erase(rows.begin() + current_);
    if (current_ >= int(rows_.size()))
        current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    const bool wasEditing = state_ == DataSetState::Edit;
    state_ = DataSetState::Browse;
    edit_.clear();
    changed_.clear();
    modified_ = false;
    setFlagsAfterReread();
    if (wasEditing)
        notifyStateChanged();
    notifyDataSetChanged();
}

void Query::refresh()
{
    checkBrowseMode();
    Connection::StatementGuard guard(*connection_);
    Statement st;
    st.stmt = prepare(statement_, true);
    bindParams(st.stmt);
    std::vector<Row> fresh;
    readRows(st.stmt, fresh, !table_.empty());
    guard.finish();

    digests_.clear();
    previews_.clear();
    if (table_.empty()) {
        rows_.reset(std::move(fresh));
        if (current_ >= int(rows_.size()))
            current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    } else {
        // The held rows keep their order and the current row; each takes its stored values,
        // a row that no longer matches the statement is read by its rowid, a deleted one goes.
        const int64_t currentId = rows_.empty() ? 0 : rows_[size_t(current_)].rowid;
        std::unordered_map<int64_t, size_t> byId;
        byId.reserve(fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i)
            byId.emplace(fresh[i].rowid, i);
        std::vector<Row> kept;
        kept.reserve(rows_.size());
        int newCurrent = -1;
        for (const Row& held : rows_) {
            if (held.rowid == 0)
                continue;
            const auto it = byId.find(held.rowid);
            Row row = it != byId.end() ? std::move(fresh[it->second]) : fetchRowById(held.rowid);
            if (row.rowid == 0)
                continue;
            if (row.rowid == currentId)
                newCurrent = int(kept.size());
            kept.push_back(std::move(row));
        }
        const int oldCurrent = current_;
        rows_.reset(std::move(kept));
        if (newCurrent >= 0)
            current_ = newCurrent;
        else
            current_ = rows_.empty() ? 0 : std::min(oldCurrent, int(rows_.size()) - 1);
    }
    setFlagsAfterReread();
    notifyDataSetChanged();
}

void Query::addDataSource(DataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Query::removeDataSource(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Query::notifyDataSetChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyDataSetChanged();
}

void Query::notifyRecordChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyRecordChanged(nullptr);
}

void Query::notifyStateChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyStateChanged();
}

void Query::notifyUpdateRecord()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyUpdateRecord();
}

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

bool Field::IsNull() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return true;
    return owner_.currentValue(index_).type == Query::CellType::Null;
}

std::string Field::AsString() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return {};
    const Query::Value v = owner_.currentValue(index_);
    if (v.type == Query::CellType::Unread)
        return AsBytes();
    return owner_.textOf(v, kind_);
}

double Field::AsDateTime() const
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
        if (ParseDateTime(v.bytes, d))
            return d;
        throw Error("'" + v.bytes + "' is not a valid date and time", "EConvertError");
    }
    default: return 0;
    }
}

std::string Field::AsBytes() const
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

void Field::SetAsString(const std::string& value)
{
    owner_.requireEditing();
    Query::Value v;
    if (kind_ == FieldKind::DateTime) {
        if (value.empty()) {
            v.type = Query::CellType::Null;
        } else {
            double d = 0;
            if (!ParseDateTime(value, d))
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

void Field::SetAsDateTime(double value)
{
    owner_.requireEditing();
    Query::Value v;
    v.type = Query::CellType::Real;
    v.real = value;
    owner_.setValue(index_, std::move(v));
}

void Field::SetAsBytes(const std::string& bytes)
{
    owner_.requireEditing();
    Query::Value v;
    v.type = Query::CellType::Blob;
    v.bytes = bytes;
    owner_.setValue(index_, std::move(v));
}

void Field::Clear()
{
    owner_.requireEditing();
    owner_.setValue(index_, Query::Value{});
}

// ---------------------------------------------------------------- Lines and parameters

void Lines::Clear()
{
    owner_.Close();
    lines_.clear();
    owner_.params_.Rebuild(Text());
}

void Lines::Add(const std::string& line)
{
    owner_.Close();
    lines_.push_back(line);
    owner_.params_.Rebuild(Text());
}

std::string Lines::Text() const
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            text += "\n";
        text += lines_[i];
    }
    return text;
}

Parameter* Parameters::FindParam(const std::string& name)
{
    for (auto& p : params_)
        if (sameName(p.Name(), name))
            return &p;
    return nullptr;
}

Parameter& Parameters::ParamByName(const std::string& name)
{
    if (Parameter* p = FindParam(name))
        return *p;
    throw Error(owner_.Name() + ": Parameter '" + name + "' not found", kDatabaseError);
}

// A colon followed by a name declares a parameter; quoted text, quoted names and comments
// are skipped, and "::" is no parameter.
void Parameters::Rebuild(const std::string& s)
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
                                               [&](const Parameter& p) { return sameName(p.Name(), name); });
                if (!known) {
                    // Values set before survive a rebuild under the same name.
                    Parameter p(name);
                    if (Parameter* old = FindParam(name); old && old->Value())
                        p.SetValue(*old->Value());
                    fresh.push_back(std::move(p));
                }
            }
            i = j - 1;
        }
    }
    params_ = std::move(fresh);
}

// ---------------------------------------------------------------- Query

Query::Query(std::string name, Connection* connection)
    : name_(std::move(name)), sql_(*this), params_(*this)
{
    SetConnection(connection);
}

Query::~Query()
{
    if (connection_)
        connection_->Detach(this);
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->DataSetDestroyed();
}

void Query::SetConnection(Connection* connection)
{
    Close();
    if (connection_)
        connection_->Detach(this);
    connection_ = connection;
    if (connection_)
        connection_->Attach(this);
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
    if (ReadOnly())
        fail("Cannot modify a read-only dataset", true, kDatabaseError);
}

sqlite3_stmt* Query::prepare(const std::string& sql, bool requireSingle) const
{
    if (!connection_ || !connection_->Connected())
        fail("Missing Connection or ConnectionString", true, kDatabaseError);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection_->Handle(), sql.c_str(), int(sql.size()), &stmt, &tail) != SQLITE_OK)
        fail(connection_->ErrorText(), false, kProviderError);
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
    for (const Parameter& p : params_.Items()) {
        const int index = sqlite3_bind_parameter_index(stmt, (":" + p.Name()).c_str());
        if (index == 0)
            continue;
        if (!p.Value())
            fail("No value given for one or more required parameters", false, kProviderError);
        sqlite3_bind_text(stmt, index, p.Value()->data(), int(p.Value()->size()), SQLITE_TRANSIENT);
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
    std::vector<bool> lazy;
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(typed, i);
        const char* origin = sqlite3_column_origin_name(typed, i);
        const char* from = sqlite3_column_table_name(typed, i);
        if (!name || !origin || !from || std::strcmp(name, origin) != 0 || std::strcmp(from, realName) != 0)
            return nullptr;
        columns.emplace_back(name);
        const char* decl = sqlite3_column_decltype(typed, i);
        int size = 0;
        lazy.push_back(kindOf(decl ? decl : "", size) == FieldKind::Blob);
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
    const std::string keyed = "SELECT " + key_ + ", " + selectList() + " FROM " + quoted(table_) + rest;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection_->Handle(), keyed.c_str(), int(keyed.size()), &stmt, nullptr) != SQLITE_OK ||
        sqlite3_column_count(stmt) != 1 + n + int(std::count(lazy_.begin(), lazy_.end(), true))) {
        // A table without a row key (WITHOUT ROWID): its rows are shown as typed, read-only.
        sqlite3_finalize(stmt);
        table_.clear();
        key_.clear();
        columns_.clear();
        lazy_.clear();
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
        if (lazy_[i])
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
    int col = 0;
    if (withRowid)
        row.rowid = sqlite3_column_int64(stmt, col++);
    const size_t n = fields_.size();
    row.cells.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Cell& cell = row.cells[i];
        if (withRowid && lazy_[i]) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            const int64_t length = sqlite3_column_int64(stmt, col + 1);
            col += 2;
            if (!type || type[0] == 'n') {
                cell.type = CellType::Null;
            } else {
                cell.type = CellType::Unread;
                cell.length = uint32_t(length);
                cell.stored = type[0] == 'b'   ? CellType::Blob
                              : type[0] == 't' ? CellType::Text
                              : type[0] == 'r' ? CellType::Real
                                               : CellType::Integer;
            }
            continue;
        }
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            cell.type = CellType::Integer;
            cell.integer = sqlite3_column_int64(stmt, col);
            break;
        case SQLITE_FLOAT:
            cell.type = CellType::Real;
            cell.real = sqlite3_column_double(stmt, col);
            break;
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            const int len = sqlite3_column_bytes(stmt, col);
            cell.type = CellType::Text;
            cell.offset = uint32_t(row.bytes.size());
            cell.length = uint32_t(len);
            row.bytes.append(t, size_t(len));
            break;
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            const int len = sqlite3_column_bytes(stmt, col);
            cell.type = CellType::Blob;
            cell.offset = uint32_t(row.bytes.size());
            cell.length = uint32_t(len);
            if (len > 0)
                row.bytes.append(b, size_t(len));
            break;
        }
        default:
            cell.type = CellType::Null;
        }
        ++col;
    }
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
            fail(connection_->ErrorText(), false, kProviderError);
        }
    }
}

void Query::Open()
{
    if (Active())
        return;
    if (!connection_ || !connection_->Connected())
        fail("Missing Connection or ConnectionString", true, kDatabaseError);
    const std::string text = sql_.Text();
    Connection::StatementGuard guard(*connection_);
    Statement typed;
    typed.stmt = prepare(text, true);
    bindParams(typed.stmt);
    if (sqlite3_column_count(typed.stmt) == 0) {
        // Carried out as typed (it may change rows), but it gives the grid nothing to show.
        const int rc = sqlite3_step(typed.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(connection_->ErrorText(), false, kProviderError);
        guard.Finish();
        fail("CommandText does not return a result set", true, kDatabaseError);
    }
    Statement keyed;
    keyed.stmt = planStatement(text, typed.stmt);
    if (keyed.stmt)
        bindParams(keyed.stmt);
    buildFields(typed.stmt);
    std::vector<Row> rows;
    try {
        readRows(keyed.stmt ? keyed.stmt : typed.stmt, rows, keyed.stmt != nullptr);
        guard.Finish();
    } catch (...) {
        fields_.clear();
        throw;
    }
    rows_ = std::move(rows);
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    state_ = DataSetState::Browse;
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::Close()
{
    if (state_ == DataSetState::Inactive)
        return;
    state_ = DataSetState::Inactive;
    rows_.clear();
    rows_.shrink_to_fit();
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
        Post();
    else
        Cancel();
}

void Query::setFlagsAfterReread()
{
    bof_ = eof_ = rows_.empty();
}

void Query::First()
{
    checkBrowseMode();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::Last()
{
    checkBrowseMode();
    current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    notifyRecordChanged();
}

void Query::Next()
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

void Query::Prior()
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

void Query::MoveTo(int row)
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
    const Cell& c = row.cells[size_t(column)];
    Value v;
    v.type = c.type;
    switch (c.type) {
    case CellType::Integer: v.integer = c.integer; break;
    case CellType::Real: v.real = c.real; break;
    case CellType::Text:
    case CellType::Blob: v.bytes.assign(row.bytes, c.offset, c.length); break;
    case CellType::Unread:
        v.length = c.length;
        v.stored = c.stored;
        v.digested = c.digested;
        v.digest = c.digest;
        break;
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
        s->NotifyRecordChanged(fields_[size_t(column)].get());
}

// Reads a lazily read value of a held row while the stored row still holds every value the
// snapshot read (other than the lazily read ones), else none: a row whose key went to another
// row after a delete never lends it its photo. A value changed elsewhere in a row that is
// otherwise the same is read as it is now. The first read notes the digest of the bytes, which
// writes require from then on, so a photo changed elsewhere to one of the same length is seen.
std::string Query::loadBytes(Row& row, int column)
{
    if (row.rowid == 0 || table_.empty())
        return {};
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    Statement st;
    st.stmt = prepare("SELECT " + quoted(columns_[size_t(column)]) + " FROM " + quoted(table_) +
                          whereStoredRow(row, binds, false),
                      false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        fail(sqlite3_errmsg(connection_->Handle()), false, kProviderError);
    const auto* b = static_cast<const char*>(sqlite3_column_blob(st.stmt, 0));
    std::string bytes(b ? b : "", size_t(sqlite3_column_bytes(st.stmt, 0)));
    Cell& cell = row.cells[size_t(column)];
    if (cell.type == CellType::Unread && !cell.digested) {
        cell.digest = ValueDigest(bytes.data(), bytes.size());
        cell.digested = true;
    }
    return bytes;
}

std::string Query::textOf(const Value& v, FieldKind kind) const
{
    switch (v.type) {
    case CellType::Null: return {};
    case CellType::Integer:
        return kind == FieldKind::DateTime ? FormatDateTime(double(v.integer)) : std::to_string(v.integer);
    case CellType::Real: {
        if (kind == FieldKind::DateTime)
            return FormatDateTime(v.real);
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, v.real);
        return std::string(buf, res.ptr);
    }
    case CellType::Unread: return {};
    default: return v.bytes;
    }
}

std::string Query::DisplayText(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(fields_.size()))
        return {};
    const FieldKind kind = fields_[size_t(column)]->Kind();
    const Value v = (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
                        ? edit_[size_t(column)]
                        : valueOf(rows_[size_t(row)], column);
    if (v.type == CellType::Null)
        return {};
    // A grid cell shows a placeholder for a picture and the first line of a long text.
    if (kind == FieldKind::Blob || v.type == CellType::Blob || v.type == CellType::Unread)
        return "(BLOB)";
    std::string text = textOf(v, kind);
    if (kind == FieldKind::Memo) {
        const auto eol = text.find_first_of("\r\n");
        if (eol != std::string::npos)
            text = text.substr(0, eol) + "…";
    }
    return text;
}

bool Query::IsNullAt(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(fields_.size()))
        return true;
    return rows_[size_t(row)].cells[size_t(column)].type == CellType::Null;
}

Field* Query::FindField(const std::string& name)
{
    for (auto& f : fields_)
        if (sameName(f->FieldName(), name))
            return f.get();
    return nullptr;
}

Field& Query::FieldByName(const std::string& name)
{
    if (Field* f = FindField(name))
        return *f;
    fail("Field '" + name + "' not found", true, kDatabaseError);
}

void Query::Insert()
{
    requireWritable();
    checkBrowseMode();
    Row placeholder;
    placeholder.cells.resize(fields_.size());
    if (rows_.empty())
        current_ = 0;
    rows_.insert(rows_.begin() + current_, std::move(placeholder));
    edit_.assign(fields_.size(), Value{});
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = DataSetState::Insert;
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::Edit()
{
    requireWritable();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.empty()) {
        Insert();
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
            where += " AND typeof(" + col + ")=? AND length(" + col + ") IS ?";
            const std::string typeName = names[uint8_t(v.stored) <= 4 ? uint8_t(v.stored) : 0];
            const int64_t length = v.length;
            binds.push_back([typeName, length](sqlite3_stmt* s, int& i) {
                sqlite3_bind_text(s, i++, typeName.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(s, i++, length);
            });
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
        fail(sqlite3_errmsg(connection_->Handle()), false, kProviderError);
    return Row{}; // rowid 0: the row is gone
}

void Query::Post()
{
    requireEditing();
    notifyUpdateRecord();
    sqlite3* db = connection_->Handle();
    Row& row = rows_[size_t(current_)];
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
        if (stored.rowid != 0)
            row = std::move(stored);
    }
    state_ = DataSetState::Browse;
    edit_.clear();
    changed_.clear();
    modified_ = false;
    setFlagsAfterReread();
    notifyStateChanged();
    notifyDataSetChanged();
}

void Query::Cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    if (state_ == DataSetState::Insert) {
        rows_.erase(rows_.begin() + current_);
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

void Query::Delete()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (rows_.empty())
        fail("Cannot perform this operation on an empty dataset", true, kDatabaseError);
    requireWritable();
    sqlite3* db = connection_->Handle();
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
    rows_.erase(rows_.begin() + current_);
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

void Query::Refresh()
{
    checkBrowseMode();
    Connection::StatementGuard guard(*connection_);
    Statement st;
    st.stmt = prepare(statement_, true);
    bindParams(st.stmt);
    std::vector<Row> fresh;
    readRows(st.stmt, fresh, !table_.empty());
    guard.Finish();

    if (table_.empty()) {
        rows_ = std::move(fresh);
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
        for (Row& held : rows_) {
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
        rows_ = std::move(kept);
        if (newCurrent >= 0)
            current_ = newCurrent;
        else
            current_ = rows_.empty() ? 0 : std::min(oldCurrent, int(rows_.size()) - 1);
    }
    setFlagsAfterReread();
    notifyDataSetChanged();
}

void Query::AddDataSource(DataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Query::RemoveDataSource(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Query::notifyDataSetChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->NotifyDataSetChanged();
}

void Query::notifyRecordChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->NotifyRecordChanged(nullptr);
}

void Query::notifyStateChanged()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->NotifyStateChanged();
}

void Query::notifyUpdateRecord()
{
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->NotifyUpdateRecord();
}

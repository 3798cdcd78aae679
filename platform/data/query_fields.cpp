// Query's fields and values: column kinds, reading and setting a field, the held values as text.
#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/data/query_internal.h"
#include "platform/error.h"

#include <charconv>
#include <cstring>

using namespace query_internal;

FieldKind query_internal::kindOf(const std::string& declared, int& size)
{
    // Reset first, so a declared type without a bracket, or with no digits after it, reports size
    // 0 (any length).
    size = 0;
    const std::string t = upper(declared);
    const auto open = t.find('(');
    if (open != std::string::npos) {
        const char* b = t.data() + open + 1;
        // Reads only the leading digits after the first '(': "VARCHAR(40)" gives 40 and
        // "DECIMAL(10,2)" gives 10; if no digit follows, from_chars leaves size at 0.
        std::from_chars(b, t.data() + t.size(), size);
    }
    // The order of the tests decides the kind. Binary words win over every other word, and dates
    // come next.
    if (t.find("BLOB") != std::string::npos || t.find("OLE") != std::string::npos ||
        t.find("BINARY") != std::string::npos)
        return FieldKind::Blob;
    if (t.find("DATE") != std::string::npos || t.find("TIME") != std::string::npos)
        return FieldKind::DateTime;
    // CHAR or a sized TEXT is a bounded text: "TEXT(50)" gives Text with size 50, while a plain
    // "TEXT" goes on to Memo below.
    if (t.find("CHAR") != std::string::npos || ((t.find("TEXT") != std::string::npos) && size > 0))
        return FieldKind::Text;
    if (t.find("TEXT") != std::string::npos || t.find("MEMO") != std::string::npos ||
        t.find("CLOB") != std::string::npos)
        return FieldKind::Memo;
    if (t.find("INT") != std::string::npos || t.find("REAL") != std::string::npos ||
        t.find("FLOA") != std::string::npos || t.find("DOUB") != std::string::npos ||
        t.find("NUM") != std::string::npos || t.find("DEC") != std::string::npos)
        return FieldKind::Number;
    // A type with none of these words, including the empty type an expression column reports, is
    // read as Text.
    return FieldKind::Text;
}

// ---------------------------------------------------------------- Field

Field::Field(Query& owner, int index, std::string name, FieldKind kind, int size)
    : owner_(owner), index_(index), name_(std::move(name)), kind_(kind), size_(size)
{
}

// An empty result in Browse state counts as null without reading anything. An unread lazy value is
// not Null, so it counts as present.
bool Field::isNull() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return true;
    Query::Value browsed;
    return owner_.currentValue(index_, browsed).type == CellType::Null;
}

std::string Field::asString() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return {};
    Query::Value browsed;
    const Query::Value& v = owner_.currentValue(index_, browsed);
    // A lazily read value is not held yet, so it is fetched through asBytes instead of being
    // formatted as empty text.
    if (v.type == CellType::Unread)
        return asBytes();
    return owner_.textOf(v, kind_);
}

double Field::asDateTime() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return 0;
    Query::Value browsed;
    const Query::Value& v = owner_.currentValue(index_, browsed);
    // Integer and Real are taken as the date number itself, and text must parse. Null, Blob and
    // Unread values give 0.
    switch (v.type) {
    case CellType::Integer: return double(v.integer);
    case CellType::Real: return v.real;
    case CellType::Text: {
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
    Query::Value browsed;
    const Query::Value& v = owner_.currentValue(index_, browsed);
    switch (v.type) {
    case CellType::Null: return {};
    case CellType::Text:
    case CellType::Blob: return v.bytes;
    // Reads the value from the stored row of the current held row. loadBytes notes its digest on
    // the first read.
    case CellType::Unread: return owner_.loadBytes(owner_.rows_[size_t(owner_.current_)], index_);
    default: return owner_.textOf(v, kind_);
    }
}

// Gives a digest only for a value that is still unread and that loadBytes has already read once,
// because valueOf copies it from digests_. Once a value is set it is no longer Unread, so this
// gives none.
std::optional<uint64_t> Field::knownDigest() const
{
    owner_.requireActive();
    if (owner_.rows_.empty() && owner_.state_ == DataSetState::Browse)
        return std::nullopt;
    Query::Value browsed;
    const Query::Value& v = owner_.currentValue(index_, browsed);
    if (v.type != CellType::Unread || !v.digested)
        return std::nullopt;
    return v.digest;
}

void Field::setAsString(std::string value)
{
    owner_.requireEditing();
    Query::Value v;
    // For dates and blobs, an empty string clears the value to Null. Text columns keep it as empty
    // text.
    if (kind_ == FieldKind::DateTime) {
        if (value.empty()) {
            v.type = CellType::Null;
        } else {
            double d = 0;
            if (!parseDateTime(value, d))
                throw Error("'" + value + "' is not a valid date and time", "EConvertError");
            v.type = CellType::Real;
            v.real = d;
        }
    } else if (kind_ == FieldKind::Blob) {
        v.type = value.empty() ? CellType::Null : CellType::Blob;
        v.bytes = std::move(value);
    } else {
        // An emptied text is stored as empty text, not as a missing value, so a statement that
        // compares the column with '' (an account's empty name or password) finds it.
        v.type = CellType::Text;
        v.bytes = std::move(value);
    }
    owner_.setValue(index_, std::move(v));
}

void Field::setAsDateTime(double value)
{
    owner_.requireEditing();
    Query::Value v;
    v.type = CellType::Real;
    v.real = value;
    owner_.setValue(index_, std::move(v));
}

void Field::setAsBytes(std::string bytes)
{
    owner_.requireEditing();
    Query::Value v;
    // Unlike setAsString, empty bytes are stored as an empty Blob here, not as Null.
    v.type = CellType::Blob;
    v.bytes = std::move(bytes);
    owner_.setValue(index_, std::move(v));
}

void Field::clear()
{
    owner_.requireEditing();
    // Stores a default-constructed value, which still marks the column changed and notifies the
    // sources.
    owner_.setValue(index_, Query::Value{});
}

// ---------------------------------------------------------------- Values of the held rows

Query::Value Query::valueOf(const Row& row, int column) const
{
    Value v;
    v.type = row.values.type(column);
    switch (v.type) {
    case CellType::Integer: v.integer = row.values.integer(column); break;
    case CellType::Real: v.real = row.values.real(column); break;
    case CellType::Text:
    case CellType::Blob: v.bytes.assign(row.values.bytes(column)); break;
    case CellType::Unread: {
        const std::string_view unread = row.values.bytes(column);
        // An unread cell packs one byte holding the stored type, then the int64 length that
        // readOneRow wrote; a stored NULL is never packed this way.
        v.stored = CellType(unread[0]);
        std::memcpy(&v.length, unread.data() + 1, sizeof v.length);
        // Digests are keyed by rowid and column, so they survive re-reads of the same held row
        // until forgetLazyReads drops them.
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

// The open row's value itself, not a copy (a long text would be copied at every read); a browsed
// row's value is read into browsed.
const Query::Value& Query::currentValue(int column, Value& browsed) const
{
    // The reference points into edit_ and stays valid only while edit_ is not resized or
    // reassigned.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return edit_[size_t(column)];
    // With no held rows, browsed is returned as the caller passed it; the Field readers check for
    // an empty Browse result before calling.
    if (!rows_.empty())
        browsed = valueOf(rows_[size_t(current_)], column);
    return browsed;
}

void Query::setValue(int column, Value v)
{
    edit_[size_t(column)] = std::move(v);
    changed_[size_t(column)] = true;
    modified_ = true;
    // The loop runs over a copy of sources_, so a source that attaches or detaches while being
    // notified does not disturb it.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notifyRecordChanged(fields_[size_t(column)].get());
}

std::string Query::textOf(const Value& v, FieldKind kind) const
{
    switch (v.type) {
    case CellType::Null: return {};
    case CellType::Integer:
        // An integer in a date column is shown as a date; elsewhere it is shown as decimal digits.
        return kind == FieldKind::DateTime ? formatDateTime(double(v.integer)) : std::to_string(v.integer);
    case CellType::Real: {
        if (kind == FieldKind::DateTime)
            return formatDateTime(v.real);
        char buf[32];
        // to_chars without a format gives the shortest text that reads back as the same double:
        // 0.1 gives "0.1".
        const auto res = std::to_chars(buf, buf + sizeof buf, v.real);
        return std::string(buf, res.ptr);
    }
    // Unread values have no text here; callers load them first or use memoPreview.
    case CellType::Unread: return {};
    default: return v.bytes;
    }
}

std::string Query::displayText(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(fields_.size()))
        return {};
    const FieldKind kind = fields_[size_t(column)]->kind();
    // Only the row being edited shows its pending values; every other row shows what was read.
    const Value v = (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
                        ? edit_[size_t(column)]
                        : valueOf(rows_[size_t(row)], column);
    if (v.type == CellType::Null)
        return {};
    // A grid cell shows a placeholder for a blob and the first line of a long text.
    const bool lazyText = v.type == CellType::Unread && v.stored == CellType::Text && kind != FieldKind::Blob;
    // Blob columns, blob values and any unread non-text value show "(BLOB)". An unread long text
    // shows its first 1000 characters, read once by memoPreview.
    if (kind == FieldKind::Blob || v.type == CellType::Blob || (v.type == CellType::Unread && !lazyText))
        return "(BLOB)";
    std::string text = lazyText ? memoPreview(rows_[size_t(row)], column) : textOf(v, kind);
    if (kind == FieldKind::Memo) {
        // A memo is cut at its first line break: "ab\r\ncd" is shown as "ab…".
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
    // Reads the held row directly, so a pending edit is not seen. Out-of-range positions count as
    // null.
    return rows_[size_t(row)].values.type(column) == CellType::Null;
}

Field* Query::findField(const std::string& name)
{
    // The comparison ignores case, and with duplicate column names the first one wins.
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

// The fields are the typed statement's columns, whether the rows come from it or from its
// keyed rewrite.
void Query::buildFields(sqlite3_stmt* typed)
{
    fields_.clear();
    const int n = sqlite3_column_count(typed);
    // Each Field takes its column position as its index. An expression column has no declared type
    // and is read as Text.
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(typed, i);
        int size = 0;
        const FieldKind kind = kindOf(decl ? decl : "", size);
        fields_.push_back(std::make_unique<Field>(*this, i, sqlite3_column_name(typed, i), kind, size));
    }
}

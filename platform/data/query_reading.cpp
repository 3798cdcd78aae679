// Query's reading: the held rows and their shared snapshots, open, refresh, and the values read
// only when asked for.
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/query_internal.h"
#include "platform/data/value_digest.h"
#include "platform/error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

using namespace query_internal;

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
// connections (the data version), the schema (a table dropped and made again, also by this
// connection) and the changes made through this one.
std::string dataState(const Connection::FileState& file, sqlite3* db)
{
    return std::to_string(file.dataVersion) + "/" + std::to_string(file.schemaVersion) + "/" +
           std::to_string(sqlite3_total_changes64(db));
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
std::string Query::snapshotKey(const Connection::FileState& file) const
{
    if (table_.empty())
        return {};
    sqlite3* db = connection_->handle();
    std::string key;
    appendKeyPart(key, std::to_string(reinterpret_cast<uintptr_t>(db)));
    appendKeyPart(key, dataState(file, db));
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

// ---------------------------------------------------------------- Reading rows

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
        const CellType type = cellTypeOf(sqlite3_column_type(stmt, c));
        payload += type == CellType::Text || type == CellType::Blob ? size_t(sqlite3_column_bytes(stmt, c)) : 8;
    }
    PackedRow::Builder values(n, payload);
    for (int i = 0; i < n; ++i) {
        if (withRowid && lazy_[size_t(i)]) {
            const CellType stored = cellTypeNamed(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)));
            const int64_t length =
                sqlite3_column_type(stmt, col + 1) == SQLITE_NULL ? -1 : sqlite3_column_int64(stmt, col + 1);
            col += 2;
            if (stored == CellType::Null) {
                values.add(CellType::Null, nullptr, 0);
            } else {
                char unread[1 + sizeof length];
                unread[0] = char(stored);
                std::memcpy(unread + 1, &length, sizeof length);
                values.add(CellType::Unread, unread, sizeof unread);
            }
            continue;
        }
        switch (cellTypeOf(sqlite3_column_type(stmt, col))) {
        case CellType::Integer: values.addNumber(CellType::Integer, int64_t(sqlite3_column_int64(stmt, col))); break;
        case CellType::Real: values.addNumber(CellType::Real, sqlite3_column_double(stmt, col)); break;
        case CellType::Text:
            values.add(CellType::Text, sqlite3_column_text(stmt, col), size_t(sqlite3_column_bytes(stmt, col)));
            break;
        case CellType::Blob:
            values.add(CellType::Blob, sqlite3_column_blob(stmt, col), size_t(sqlite3_column_bytes(stmt, col)));
            break;
        default: values.add(CellType::Null, nullptr, 0);
        }
        ++col;
    }
    row.values = values.finish();
    return row;
}

// A result holds at most this much memory: past it the read stops with an error, and nothing of
// it is shown, rather than taking all of the machine's memory (a recursive statement without end).
const size_t kResultBytesHeld = size_t(512) << 20;

void Query::readRows(sqlite3_stmt* stmt, std::vector<Row>& into, bool withRowid)
{
    std::optional<Connection::ScanCache> scan;
    if (withRowid && wholeTable_)
        scan.emplace(*connection_);
    size_t held = 0;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            into.push_back(readOneRow(stmt, withRowid));
            held += sizeof(Row) + into.back().values.heldBytes();
            if (held > kResultBytesHeld) {
                into = {};
                fail("The result is larger than " + std::to_string(kResultBytesHeld >> 20) +
                         " MB; a statement that asks for fewer rows or columns can be shown",
                     false, kProviderError);
            }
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
    connection_->takeInSchemaChanges();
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
    readFile_ = connection_->fileState();
    readSerial_ = connection_->rowChangeSerial();
    try {
        const std::string key = snapshotKey(readFile_);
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

void Query::refresh()
{
    checkBrowseMode();
    Connection::StatementGuard guard(*connection_);
    Statement st;
    st.stmt = prepare(statement_, true);
    bindParams(st.stmt);
    const Connection::FileState file = connection_->fileState();
    const uint64_t serial = connection_->rowChangeSerial();
    std::vector<Row> fresh;
    readRows(st.stmt, fresh, !table_.empty());
    guard.finish();
    readFile_ = file;
    readSerial_ = serial;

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

Query::Row Query::fetchRowById(int64_t rowid) const
{
    Statement st;
    st.stmt = prepare("SELECT " + key_ + ", " + selectList() + " FROM " + storedTable(table_) + " WHERE " + key_ + "=?",
                      false);
    sqlite3_bind_int64(st.stmt, 1, rowid);
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_ROW)
        return readOneRow(st.stmt, true);
    if (rc != SQLITE_DONE)
        fail(sqlite3_errmsg(connection_->handle()), false, kProviderError);
    return Row{}; // rowid 0: the row is gone
}

// ---------------------------------------------------------------- Values read when asked for

// Reads a lazily read value of a held row from the row read: the row of its key while only this
// connection changed it and kept its key (its own posts and typed statements), else the stored
// row that still holds every value the snapshot read (other than the lazily read ones), else
// none: a row whose key went to another row after a delete never lends it its blob. The value
// is read as it is now. The first read notes the digest of the bytes, which
// writes require from then on, so a blob changed elsewhere to one of the same length is seen.
std::string Query::loadBytes(const Row& row, int column)
{
    std::string bytes = fetchLazy(row, quoted(columns_[size_t(column)]));
    if (row.rowid != 0 && row.values.type(column) == CellType::Unread && !digests_.count({row.rowid, column}))
        digests_.emplace(std::pair{row.rowid, column}, valueDigest(bytes.data(), bytes.size()));
    return bytes;
}

// A row read again: what was learnt of its lazily read values no longer holds.
void Query::forgetLazyReads(int64_t rowid)
{
    const std::pair<int64_t, int> first{rowid, std::numeric_limits<int>::min()};
    digests_.erase(digests_.lower_bound(first), digests_.upper_bound({rowid, std::numeric_limits<int>::max()}));
    previews_.erase(previews_.lower_bound(first), previews_.upper_bound({rowid, std::numeric_limits<int>::max()}));
}

// Whether the stored row of the held row's key is the row read, whatever values this connection
// changed in it since: nobody else committed, the schema is the same and the key was not broken.
bool Query::stillTheRowRead(const Row& row) const
{
    return connection_->fileState() == readFile_ && !connection_->keyBrokenSince(table_, row.rowid, readSerial_);
}

// An expression of a lazily read column, under the same test as loadBytes.
std::string Query::fetchLazy(const Row& row, const std::string& expression) const
{
    if (row.rowid == 0 || table_.empty())
        return {};
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    std::string where;
    if (stillTheRowRead(row)) {
        where = " WHERE " + key_ + "=?";
        const int64_t rowid = row.rowid;
        binds.push_back([rowid](sqlite3_stmt* s, int& i) { sqlite3_bind_int64(s, i++, rowid); });
    } else {
        where = whereStoredRow(row, binds, false);
    }
    Statement st;
    st.stmt = prepare("SELECT " + expression + " FROM " + storedTable(table_) + where, false);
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
// characters to fill the widest cell, never the whole of a long text.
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

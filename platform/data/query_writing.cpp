// Query's writing: insert, edit, post, cancel and delete, each changing exactly the stored row
// that was read.
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/query_internal.h"
#include "platform/data/value_digest.h"
#include "platform/error.h"

#include <functional>
#include <memory>

using namespace query_internal;

namespace {

const char* const kRowChanged =
    "Row cannot be located for updating. Some values may have been changed since it was last read";
// A trigger can make the engine skip a write without an error, or undo or change it afterwards:
// the row then is not stored as the dataset holds it.
const char* const kInsertDropped = "The new row was not stored: the database dropped it";
const char* const kInsertChanged = "The new row was not stored as written: the database changed it";
const char* const kUpdateDropped = "The changed row was not stored: the database dropped the change";
const char* const kUpdateChanged = "The changed row was not stored as written: the database changed it";
const char* const kDeleteDropped = "The row was not deleted: the database kept it";

// Binds without a copy: the value must outlive the statement's steps (a long text would be copied
// into the engine at every bind otherwise).
template <typename Value> void bindValue(sqlite3_stmt* stmt, int index, const Value& v)
{
    switch (v.type) {
    case CellType::Integer: sqlite3_bind_int64(stmt, index, v.integer); break;
    case CellType::Real: sqlite3_bind_double(stmt, index, v.real); break;
    case CellType::Text: sqlite3_bind_text(stmt, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC); break;
    case CellType::Blob: sqlite3_bind_blob(stmt, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC); break;
    default: sqlite3_bind_null(stmt, index);
    }
}

// A write and the check of what it stored are one: a write that the check refuses is undone
// whole, with whatever triggers did, so the file keeps nothing of it and confirming again cannot
// store it twice.
class WriteUnit {
public:
    explicit WriteUnit(sqlite3* db) : db_(db) { run("SAVEPOINT velmi_write"); }
    ~WriteUnit()
    {
        if (db_)
            sqlite3_exec(db_, "ROLLBACK TO velmi_write; RELEASE velmi_write", nullptr, nullptr, nullptr);
    }
    WriteUnit(const WriteUnit&) = delete;
    WriteUnit& operator=(const WriteUnit&) = delete;

    // Stores the write; a commit that fails leaves it to be undone.
    void commit()
    {
        run("RELEASE velmi_write");
        db_ = nullptr;
    }

private:
    void run(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(db_), kProviderError);
    }

    sqlite3* db_;
};

} // namespace

void Query::insert()
{
    requireWritable();
    checkBrowseMode();
    Row placeholder;
    PackedRow::Builder nulls(int(fields_.size()));
    for (size_t i = 0; i < fields_.size(); ++i)
        nulls.add(CellType::Null, nullptr, 0);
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
        Value v = valueOf(row, int(c));
        const std::string col = quoted(columns_[c]);
        if (v.type == CellType::Unread) {
            const std::string typeName = typeofName(v.stored);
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
            // Held where the binds are: its bytes stay put however the binds are moved.
            auto held = std::make_shared<const Value>(std::move(v));
            binds.push_back([held](sqlite3_stmt* s, int& i) { bindValue(s, i++, *held); });
        }
    }
    return where;
}

// Runs a write and returns how many rows it changed itself (a trigger's changes not counted).
int Query::runWrite(const std::string& sql, const std::vector<std::function<void(sqlite3_stmt*, int&)>>& binds)
{
    sqlite3* db = connection_->handle();
    Statement st;
    st.stmt = prepare(sql, false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    if (sqlite3_step(st.stmt) != SQLITE_DONE)
        fail(sqlite3_errmsg(db), false, kProviderError);
    return sqlite3_changes(db);
}

// Whether the held row is stored as it was read.
bool Query::storedAsRead(const Row& row) const
{
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    Statement st;
    st.stmt = prepare("SELECT 1 FROM " + storedTable(table_) + whereStoredRow(row, binds), false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    const int rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(sqlite3_errmsg(connection_->handle()), false, kProviderError);
    return rc == SQLITE_ROW;
}

// After a write: the row of that key holds every value written, as the engine compares them (a
// date of a whole number of days may be stored as an integer). Fails with dropped when the row
// is not there, with changed when it holds other values. A text or blob written into a lazily
// read column of text or blob kind, where the engine keeps the bytes as given, is compared by
// its type and digest, which reads the stored value once; those digests are returned, so the
// row read again need not be read for them.
std::map<int, uint64_t> Query::confirmWritten(int64_t rowid, const char* dropped, const char* changed) const
{
    std::string checks = "1";
    std::map<int, uint64_t> digests;
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (!changed_[c])
            continue;
        const Value* v = &edit_[c];
        const std::string col = quoted(columns_[c]);
        const FieldKind kind = fields_[c]->kind();
        const bool bytesKept = kind == FieldKind::Memo || kind == FieldKind::Blob || kind == FieldKind::Text;
        if (lazy_[c] && bytesKept && (v->type == CellType::Text || v->type == CellType::Blob)) {
            const uint64_t digest = valueDigest(v->bytes.data(), v->bytes.size());
            digests.emplace(int(c), digest);
            checks += " AND typeof(" + col + ")=? AND value_digest(" + col + ")=?";
            const char* typeName = v->type == CellType::Text ? "text" : "blob";
            binds.push_back([typeName, digest](sqlite3_stmt* s, int& i) {
                sqlite3_bind_text(s, i++, typeName, -1, SQLITE_STATIC);
                sqlite3_bind_int64(s, i++, int64_t(digest));
            });
            continue;
        }
        checks += " AND " + col + " IS ?";
        binds.push_back([v](sqlite3_stmt* s, int& i) { bindValue(s, i++, *v); });
    }
    binds.push_back([rowid](sqlite3_stmt* s, int& i) { sqlite3_bind_int64(s, i++, rowid); });
    Statement st;
    st.stmt = prepare("SELECT " + checks + " FROM " + storedTable(table_) + " WHERE " + key_ + "=?", false);
    int index = 1;
    for (auto& bind : binds)
        bind(st.stmt, index);
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        fail(dropped, false, kProviderError);
    if (rc != SQLITE_ROW)
        fail(sqlite3_errmsg(connection_->handle()), false, kProviderError);
    if (sqlite3_column_int(st.stmt, 0) != 1)
        fail(changed, false, kProviderError);
    return digests;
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
        const Value* v = &edit_[c]; // the open row's values stay as they are until the post ends
        binds.push_back([v](sqlite3_stmt* s, int& i) { bindValue(s, i++, *v); });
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
            sql = "INSERT INTO " + storedTable(table_) + " (" + names + ") VALUES (" + marks + ")";
        } else {
            sql = "INSERT INTO " + storedTable(table_) + " DEFAULT VALUES";
        }
    } else if (anyChange) {
        std::string sets;
        for (size_t c = 0; c < columns_.size(); ++c)
            if (changed_[c])
                sets += (sets.empty() ? "" : ", ") + quoted(columns_[c]) + "=?";
        sql = "UPDATE " + storedTable(table_) + " SET " + sets + whereStoredRow(row, binds);
    }

    if (!sql.empty()) {
        const bool inserting = state_ == DataSetState::Insert;
        WriteUnit unit(db);
        if (runWrite(sql, binds) == 0) {
            if (inserting)
                fail(kInsertDropped, false, kProviderError);
            fail(storedAsRead(row) ? kUpdateDropped : kRowChanged, false, kProviderError);
        }
        const int64_t rowid = inserting ? sqlite3_last_insert_rowid(db) : row.rowid;
        const std::map<int, uint64_t> digests = confirmWritten(rowid, inserting ? kInsertDropped : kUpdateDropped,
                                                               inserting ? kInsertChanged : kUpdateChanged);
        unit.commit();
        Row stored = fetchRowById(rowid);
        if (stored.rowid != 0) {
            forgetLazyReads(rowid);
            for (const auto& [column, digest] : digests)
                digests_.emplace(std::pair{rowid, column}, digest);
            rows_.mutableRows()[size_t(current_)] = std::move(stored);
        }
    }
    backToBrowse();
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
    backToBrowse();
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
    const Row& row = rows_[size_t(current_)];
    std::vector<std::function<void(sqlite3_stmt*, int&)>> binds;
    const std::string sql = "DELETE FROM " + storedTable(table_) + whereStoredRow(row, binds);
    // A delete that a trigger skipped, or undid by storing the row again, deleted nothing.
    WriteUnit unit(connection_->handle());
    const bool deleted = runWrite(sql, binds) != 0;
    if (storedAsRead(row))
        fail(kDeleteDropped, false, kProviderError);
    if (!deleted)
        fail(kRowChanged, false, kProviderError);
    unit.commit();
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

// After a post or a cancel: no pending values, and the controls shown the browsed row.
void Query::backToBrowse()
{
    state_ = DataSetState::Browse;
    edit_.clear();
    changed_.clear();
    modified_ = false;
    setFlagsAfterReread();
    notifyStateChanged();
    notifyDataSetChanged();
}

#pragma once
#include "platform/data/connection.h"
#include "platform/data/packed_row.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;
class DataSource;
class Query;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// What a column holds, from its declared type: data controls take their maximum length from
// the size of a text column, and the picture control reads a blob column.
enum class FieldKind { Text, Memo, DateTime, Number, Blob };

// One column of a query's result, reading and writing the current row.
class Field {
public:
    Field(Query& owner, int index, std::string name, FieldKind kind, int size);

    const std::string& fieldName() const { return name_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; } // characters a text column takes; 0 when not limited
    int index() const { return index_; }
    Query& dataSet() const { return owner_; }

    bool isNull() const;
    std::string asString() const; // dates read as "yyyy-M-d H:mm:ss" (the time left out at midnight)
    double asDateTime() const;    // days since 1899-12-30, the time of day as the fraction
    std::string asBytes() const;  // a blob's bytes, read from the database when asked for
    // The digest (valueDigest) of a lazily read value's bytes once they were read or written, so a
    // control can tell the value it shows without reading it again; none otherwise.
    std::optional<uint64_t> knownDigest() const;

    void setAsString(std::string value);
    void setAsDateTime(double value);
    void setAsBytes(std::string bytes);
    void clear();

private:
    Query& owner_;
    int index_;
    std::string name_;
    FieldKind kind_;
    int size_;
};

// The statement's lines: the text is the lines joined with line breaks. Changing them closes the
// query and rebuilds its parameter list.
class Lines {
public:
    explicit Lines(Query& owner) : owner_(owner) {}
    void clear();
    void add(const std::string& line);
    std::string text() const;
    int count() const { return int(lines_.size()); }

private:
    Query& owner_;
    std::vector<std::string> lines_;
};

class Parameter {
public:
    explicit Parameter(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setValue(const std::string& text) { value_ = text; }
    void setNull() { value_.reset(); }
    const std::optional<std::string>& value() const { return value_; }

private:
    std::string name_;
    std::optional<std::string> value_;
};

class Parameters {
public:
    explicit Parameters(Query& owner) : owner_(owner) {}
    Parameter& paramByName(const std::string& name);
    Parameter* findParam(const std::string& name);
    int count() const { return int(params_.size()); }
    const std::vector<Parameter>& items() const { return params_; }
    void rebuild(const std::string& statement);

private:
    Query& owner_;
    std::vector<Parameter> params_;
};

// A query with a static client-side snapshot of its rows. Open runs the statement and holds
// the rows; the current row moves with First, Last, Next and Prior and the two position flags
// BOF and EOF follow the rules the windows rely on. Writes go to the database at once and change
// exactly the row the user stands on, and only if nobody changed it since it was read.
//
// The result (rows, order, columns and their names) is always the engine's answer to the
// statement as typed. A "select * from <table> ..." is one table's rows and can be written: it is
// read with each row's key in front, unless adding the key could change the answer (a compound
// select, grouping, an ORDER BY column number), in which case it stays read-only like every
// other result (a join, an expression, a view).
//
// Blob columns of a writable result are read lazily: the snapshot holds their type and length,
// and their bytes are read when asked for, from the row the snapshot read. While nothing but
// this connection changed the file, that row is the one of the same key as long as this
// connection neither deleted nor handed out that key nor moved keys, whatever values it changed;
// otherwise it is the stored row that still holds every other value the snapshot read. Failing
// that they read as none, so a row whose key went to another row never shows that row's value. The first read keeps a
// digest of the bytes, which writes require along with the type and length, so a value changed elsewhere to one of the
// same length is seen. A long text that lies after a blob column is read lazily the same way, by its type alone, since
// even its length would make the engine walk the blob before it.
//
// Rows are held compactly, one buffer per row. Datasets on the same connection opened on the same
// writable statement with the same parameters over unchanged data share one immutable snapshot;
// a dataset that changes its rows, refreshes or reopens takes its own.
class Query {
public:
    explicit Query(std::string name, Connection* connection = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& name() const { return name_; }
    void setConnection(Connection* connection);
    Connection* connection() const { return connection_; }

    Lines& sql() { return sql_; }
    Parameters& params() { return params_; }
    Parameter& paramByName(const std::string& name) { return params_.paramByName(name); }

    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    bool readOnly() const { return table_.empty(); }

    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const { return int(rows_.size()); }
    int recNo() const { return rows_.empty() ? 0 : current_ + 1; } // 1-based; 0 when empty

    void first();
    void last();
    void next();
    void prior();
    // Moves to a row of the snapshot (0-based) as a grid does when a row is clicked.
    void moveTo(int row);

    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    void refresh();
    bool modified() const { return modified_; }

    int fieldCount() const { return int(fields_.size()); }
    Field& fieldByIndex(int i) { return *fields_.at(size_t(i)); }
    Field& fieldByName(const std::string& name);
    Field* findField(const std::string& name);

    // Value of a column in any held row, for grids that show all rows at once.
    std::string displayText(int row, int column) const;
    bool isNullAt(int row, int column) const;

    // Data sources bound to this query; they pass its events on to their controls.
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);

private:
    friend class Field;
    friend class Lines;

    // What a row holds of a lazily read value: the type stored and its length (-1: not known).
    struct Unread {
        CellType stored = CellType::Null;
        int64_t length = -1;
    };
    struct Row {
        int64_t rowid = 0; // 0: not stored (a new row, or a read-only result)
        PackedRow values;  // a CellType and the value per column
    };
    // Rows as one statement read them and what they were read under (connection, statement,
    // parameters, the state of the data). A published snapshot is immutable and may be handed
    // to another dataset that would read the very same rows.
    struct Snapshot {
        std::vector<Row> rows;
        std::string key;
        bool published = false;
    };
    // The held rows, shared with other datasets until this one changes them.
    class RowSet {
    public:
        RowSet();
        bool empty() const { return rows_->rows.empty(); }
        size_t size() const { return rows_->rows.size(); }
        const Row& operator[](size_t i) const { return rows_->rows[i]; }
        std::vector<Row>::const_iterator begin() const { return rows_->rows.begin(); }
        std::vector<Row>::const_iterator end() const { return rows_->rows.end(); }
        // The rows to change: this dataset's own from now on.
        std::vector<Row>& mutableRows();
        const std::shared_ptr<Snapshot>& shared() const { return rows_; }
        void reset(std::shared_ptr<Snapshot> rows) { rows_ = std::move(rows); }
        void reset(std::vector<Row> rows);

    private:
        std::shared_ptr<Snapshot> rows_;
    };
    struct Value { // a value of the row being edited
        CellType type = CellType::Null;
        int64_t integer = 0;
        double real = 0;
        std::string bytes;
        int64_t length = -1; // for Unread: the stored length (-1: not known), to tell a changed blob
        CellType stored = CellType::Null;
        bool digested = false;
        uint64_t digest = 0;
    };

    void requireActive() const;
    void requireEditing() const;
    void requireWritable() const;
    void checkBrowseMode();
    void setFlagsAfterReread();
    void backToBrowse();
    void readRows(sqlite3_stmt* stmt, std::vector<Row>& into, bool withRowid);
    std::shared_ptr<Snapshot> sharedSnapshot(const std::string& key) const;
    std::string snapshotKey(const Connection::FileState& file) const;
    static std::vector<std::weak_ptr<Snapshot>>& published();
    Row readOneRow(sqlite3_stmt* stmt, bool withRowid) const;
    Row fetchRowById(int64_t rowid) const;
    int runWrite(const std::string& sql, const std::vector<std::function<void(sqlite3_stmt*, int&)>>& binds);
    bool storedAsRead(const Row& row) const;
    std::map<int, uint64_t> confirmWritten(int64_t rowid, const char* dropped, const char* changed) const;
    sqlite3_stmt* prepare(const std::string& sql, bool requireSingle) const;
    void bindParams(sqlite3_stmt* stmt) const;
    void buildFields(sqlite3_stmt* typed);
    sqlite3_stmt* planStatement(const std::string& text, sqlite3_stmt* typed);
    std::string selectList() const;
    std::string whereStoredRow(const Row& row, std::vector<std::function<void(sqlite3_stmt*, int&)>>& binds,
                               bool lazyToo = true) const;
    Value valueOf(const Row& row, int column) const;
    const Value& currentValue(int column, Value& browsed) const;
    void setValue(int column, Value v);
    std::string loadBytes(const Row& row, int column);
    std::string fetchLazy(const Row& row, const std::string& expression) const;
    bool stillTheRowRead(const Row& row) const;
    std::string memoPreview(const Row& row, int column) const;
    void forgetLazyReads(int64_t rowid);
    std::string textOf(const Value& v, FieldKind kind) const;
    [[noreturn]] void fail(const std::string& message, bool prefixName, const char* className) const;

    // Events for data sources.
    void notifyDataSetChanged();
    void notifyRecordChanged();
    void notifyStateChanged();
    void notifyUpdateRecord();

    std::string name_;
    Connection* connection_ = nullptr;
    Lines sql_;
    Parameters params_;

    DataSetState state_ = DataSetState::Inactive;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    int current_ = 0;
    RowSet rows_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Digests of the lazily read values read so far, by row key and column.
    std::map<std::pair<int64_t, int>, uint64_t> digests_;
    // The first line of lazily read long texts the grids showed, by row key and column.
    mutable std::map<std::pair<int64_t, int>, std::string> previews_;

    // A writable result: the table, the name its row key goes by, and the statement that reads
    // its rows with the key in front and blob columns as their type and length only (their bytes
    // are read when asked for). A read-only result keeps the statement as typed.
    std::string table_;
    std::string key_;
    std::string statement_;
    std::vector<std::string> columns_;
    std::vector<bool> lazy_;
    std::vector<bool> typeOnly_; // lazily read by type alone: their length is not known
    bool wholeTable_ = false;    // the statement reads every row of the table, each page once
    std::vector<Value> edit_;
    std::vector<bool> changed_;

    std::vector<DataSource*> sources_;

    // What the rows were read under: the state of the file and this connection's row changes.
    Connection::FileState readFile_;
    uint64_t readSerial_ = 0;
};

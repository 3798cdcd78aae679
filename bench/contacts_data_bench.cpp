// Benchmarks of the data layer on generated contacts: open() against a bare sqlite3 loop, next(),
// the QQ range search, refresh(), the peak memory of open() with photos, the backup copy, and a
// typed statement without end.
// See bench/README.md for how to run it and what each figure means.
#include "generated_contacts.h"
#include "platform/data/connection.h"
#include "platform/data/database_copy.h"
#include "platform/data/query.h"
#include "platform/error.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench;

int64_t fileSize(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

// ---------------------------------------------------------------- 1. open() against a bare loop

// What a snapshot made by hand holds: each cell's type and its number or its bytes.
struct BareCell {
    int type = SQLITE_NULL;
    double number = 0;
    std::string bytes;
};
using BareRow = std::vector<BareCell>;

std::vector<BareRow> bareSnapshot(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, "prepare");
    const int n = sqlite3_column_count(st);
    std::vector<BareRow> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        BareRow& row = rows.emplace_back(size_t(n));
        for (int i = 0; i < n; ++i) {
            BareCell& cell = row[size_t(i)];
            cell.type = sqlite3_column_type(st, i);
            switch (cell.type) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: cell.number = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
                cell.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  size_t(sqlite3_column_bytes(st, i)));
                break;
            case SQLITE_BLOB: {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                cell.bytes.assign(b ? b : "", size_t(sqlite3_column_bytes(st, i)));
                break;
            }
            default: break;
            }
        }
    }
    check(rc, db, "step");
    sqlite3_finalize(st);
    return rows;
}

// Each iteration times Query::open() and the bare loop back to back on the same connection, in
// alternating order; the benchmark's time is open()'s, the counters give both, the ratio of their
// means and the median of the per-iteration ratios. Neither close() nor the bare rows' destruction
// is timed. The heap is kept steady (see main), so both run on memory already faulted in; the
// *_faults counters show it (page faults cost 15-25 us each on the VM these figures came from).
void BM_OpenVsBareLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    Query query("system", &connection);
    query.sql().add(kContactsStatement);
    double openTotal = 0, bareTotal = 0;
    long openFaults = 0, bareFaults = 0;
    std::vector<double> ratios;
    query.open(); // once each before timing, so that both find the memory already in the heap
    query.close();
    bareSnapshot(connection.handle(), kContactsStatement);
    int64_t iteration = 0;
    for (auto _ : state) {
        double open = 0, bare = 0;
        for (int pass = 0; pass < 2; ++pass) {
            if ((pass == 0) == (iteration % 2 == 0)) {
                const long f0 = minorFaults();
                const auto t0 = Clock::now();
                query.open();
                open = secondsSince(t0);
                openFaults += minorFaults() - f0;
                if (query.recordCount() != count)
                    state.SkipWithError("wrong row count");
                query.close();
            } else {
                const long f0 = minorFaults();
                const auto t0 = Clock::now();
                std::vector<BareRow> rows = bareSnapshot(connection.handle(), kContactsStatement);
                bare = secondsSince(t0);
                bareFaults += minorFaults() - f0;
                if (int(rows.size()) != count)
                    state.SkipWithError("wrong row count");
            }
        }
        state.SetIterationTime(open);
        openTotal += open;
        bareTotal += bare;
        ratios.push_back(open / bare);
        ++iteration;
    }
    const double n = double(iteration);
    state.counters["open_ms"] = openTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = openTotal / bareTotal;
    state.counters["ratio_median"] = median(ratios);
    state.counters["open_faults"] = double(openFaults) / n;
    state.counters["bare_faults"] = double(bareFaults) / n;
}
// Fixed iteration counts: Google Benchmark's own estimate would rerun the pair several times over.
BENCHMARK(BM_OpenVsBareLoop)
    ->ArgName("rows")
    ->Arg(10000)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVsBareLoop)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Only stepping through the rows and touching each column: the engine's share of both figures.
void BM_BareStepOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    sqlite3* db = connection.handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, kContactsStatement, -1, &st, nullptr), db, "prepare");
        int64_t bytes = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) {
                sqlite3_column_text(st, i);
                bytes += sqlite3_column_bytes(st, i);
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BareStepOnly)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- measuring in a fresh process

constexpr const char* kChildFlag = "--velmi-measure-child";

// The statement that returned the most rows on a connection: the one a Query's open() stepped
// through, whatever it made of the text it was given.
class RowCounter {
public:
    explicit RowCounter(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &RowCounter::onRow, this); }
    std::string busiest() const
    {
        std::string best;
        int most = -1;
        for (const auto& [sql, rows] : rows_)
            if (rows > most) {
                most = rows;
                best = sql;
            }
        return best;
    }

private:
    static int onRow(unsigned, void* self, void* stmt, void*)
    {
        auto* counter = static_cast<RowCounter*>(self);
        ++counter->rows_[sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))];
        return 0;
    }
    std::map<std::string, int> rows_;
};

// This program started again (so nothing before pollutes the peak): in the given working folder
// open the contacts book's connection, then do one step and print the peak memory before and after,
// the time, the page faults and the file bytes read of that step, and the rows read. The steps:
// "query" opens the contacts statement on a Query and prints on a second line the statement
// the Query stepped through; "four" opens it on the four whole-table datasets of the start-up;
// "bare" runs the bare loop over the statement given after the folder (the contacts statement
// when none is).
int measureChild(int argc, char** argv)
{
    const std::string mode = argv[2];
    try {
        if (::chdir(argv[3]) != 0)
            return 2;
        const std::string bareStatement = argc > 4 ? argv[4] : kContactsStatement;
        Connection connection;
        connection.setConnectionString(kContactsConnectionString);
        connection.open();
        RowCounter counter(connection.handle());
        Query contacts("system", &connection), rangeSearch("find3", &connection), sqlSearch("find4", &connection),
            report("ADOQuery1", &connection);
        contacts.sql().add(kContactsStatement);
        for (Query* q : {&rangeSearch, &sqlSearch, &report})
            q->sql().add("select * from 数据库");
        size_t rows = 0;
        const long before = statusKb("VmHWM");
        const long long read0 = bytesReadSoFar();
        const long f0 = minorFaults();
        const auto t0 = Clock::now();
        std::vector<BareRow> bare;
        if (mode == "query" || mode == "four") {
            contacts.open();
            if (mode == "four")
                for (Query* q : {&rangeSearch, &sqlSearch, &report})
                    q->open();
            rows = size_t(contacts.recordCount());
        } else {
            bare = bareSnapshot(connection.handle(), bareStatement.c_str());
            rows = bare.size();
        }
        const double seconds = secondsSince(t0);
        const long faults = minorFaults() - f0;
        const long long bytesRead = bytesReadSoFar() - read0;
        const long after = statusKb("VmHWM");
        std::printf("%ld %ld %.6f %ld %zu %lld\n%s\n", before, after, seconds, faults, rows, bytesRead,
                    mode == "query" ? counter.busiest().c_str() : "");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        return 1;
    }
}

struct ChildResult {
    long beforeKb = 0, afterKb = 0;
    double seconds = 0;
    long faults = 0;
    size_t rows = 0;
    long long bytesRead = 0;
    std::string statement; // "query": what the Query stepped through
    double peakMB() const { return double(afterKb) / 1024; }
    double addedMB() const { return double(afterKb - beforeKb) / 1024; }
};

ChildResult measureInChild(const std::string& cached, const std::string& mode, const std::string& statement = {})
{
    WorkFolder::instance().use(cached);
    std::vector<std::string> args{kChildFlag, mode, WorkFolder::instance().path()};
    if (!statement.empty())
        args.push_back(statement);
    const std::string text = runSelf(args);
    ChildResult r;
    if (std::sscanf(text.c_str(), "%ld %ld %lf %ld %zu %lld", &r.beforeKb, &r.afterKb, &r.seconds, &r.faults, &r.rows,
                    &r.bytesRead) != 6)
        throw std::runtime_error("the measuring process failed");
    const size_t eol = text.find('\n');
    if (eol != std::string::npos)
        r.statement = text.substr(eol + 1, text.find('\n', eol + 1) - eol - 1);
    return r;
}

// The first open() of a fresh process, as the contacts book does at start, against the bare loop in
// a fresh process; alternated, medians. This includes the page faults of fresh memory, which
// the in-process figures above leave out. snapshot_MB and bare_MB: peak memory the step added.
void BM_ColdOpenVsBareLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string cached = contactsFile(count);
    std::vector<double> open, bare, openMB, bareMB, openFaults;
    for (auto _ : state) {
        const ChildResult q = measureInChild(cached, "query");
        const ChildResult b = measureInChild(cached, "bare");
        if (q.rows != size_t(count) || b.rows != size_t(count))
            state.SkipWithError("wrong row count");
        open.push_back(q.seconds);
        bare.push_back(b.seconds);
        openMB.push_back(q.addedMB());
        bareMB.push_back(b.addedMB());
        openFaults.push_back(double(q.faults));
        state.SetIterationTime(q.seconds);
    }
    state.counters["cold_open_ms"] = median(open) * 1e3;
    state.counters["cold_bare_ms"] = median(bare) * 1e3;
    state.counters["cold_ratio"] = median(open) / median(bare);
    state.counters["open_faults"] = median(openFaults);
    state.counters["snapshot_MB"] = median(openMB);
    state.counters["bare_MB"] = median(bareMB);
}
BENCHMARK(BM_ColdOpenVsBareLoop)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first open() of a fresh process on the book with photos (one contact in 20 with a 100 KB
// photo, a few with 1 MB), against the bare loop over the very statement open() stepped
// through, each in a fresh process; medians. read_fraction: the file's bytes open() read
// (target < 0.1); ratio: open()'s time over the bare loop's (target <= 1.5).
void BM_ColdOpenOnPhotoBook(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string cached = contactsFile(count, Book::SomePhotos);
    const double fileBytes = double(fileSize(cached));
    // Once each unmeasured, so both find the file in the system's cache.
    const std::string statement = measureInChild(cached, "query").statement;
    measureInChild(cached, "bare", statement);
    std::vector<double> open, bare, openRead, bareRead;
    int64_t iteration = 0;
    for (auto _ : state) {
        ChildResult q, b;
        inTurns(
            iteration, [&] { q = measureInChild(cached, "query"); },
            [&] { b = measureInChild(cached, "bare", statement); });
        if (q.rows != size_t(count) || b.rows != size_t(count))
            state.SkipWithError("wrong row count");
        open.push_back(q.seconds);
        bare.push_back(b.seconds);
        openRead.push_back(double(q.bytesRead));
        bareRead.push_back(double(b.bytesRead));
        state.SetIterationTime(q.seconds);
    }
    state.counters["open_ms"] = median(open) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(open) / median(bare);
    state.counters["file_MB"] = fileBytes / (1 << 20);
    state.counters["read_MB"] = median(openRead) / (1 << 20);
    state.counters["read_fraction"] = median(openRead) / fileBytes;
    state.counters["bare_read_fraction"] = median(bareRead) / fileBytes;
    state.SetLabel(statement.substr(0, 60));
}
BENCHMARK(BM_ColdOpenOnPhotoBook)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The four whole-table datasets of the start-up (system, find3, find4 and the report's query)
// opened one after the other in a fresh process, against system alone; medians, alternated.
// time_ratio and memory_ratio (of the peak memory each added): target <= 1.3.
void BM_FourDatasetsVsOne(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string cached = contactsFile(count, Book::SomePhotos);
    measureInChild(cached, "query");
    std::vector<double> one, four, oneMB, fourMB;
    int64_t iteration = 0;
    for (auto _ : state) {
        ChildResult a, b;
        inTurns(
            iteration, [&] { a = measureInChild(cached, "query"); }, [&] { b = measureInChild(cached, "four"); });
        if (a.rows != size_t(count) || b.rows != size_t(count))
            state.SkipWithError("wrong row count");
        one.push_back(a.seconds);
        four.push_back(b.seconds);
        oneMB.push_back(a.addedMB());
        fourMB.push_back(b.addedMB());
        state.SetIterationTime(b.seconds);
    }
    state.counters["one_ms"] = median(one) * 1e3;
    state.counters["four_ms"] = median(four) * 1e3;
    state.counters["time_ratio"] = median(four) / median(one);
    state.counters["one_MB"] = median(oneMB);
    state.counters["four_MB"] = median(fourMB);
    state.counters["memory_ratio"] = median(fourMB) / median(oneMB);
}
BENCHMARK(BM_FourDatasetsVsOne)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 2. next()

// One pass first(), next() ... to the end; per_move is the time of one next().
void BM_NextOverAllRows(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    Query query("system", &connection);
    query.sql().add(kContactsStatement);
    query.open();
    int64_t moves = 0;
    for (auto _ : state) {
        query.first();
        while (!query.eof()) {
            query.next();
            ++moves;
        }
    }
    state.counters["per_move"] =
        benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextOverAllRows)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// The same pass, reading the 16 fields that are not the photo by name at each row, as the
// record form and the printed report do.
void BM_NextReadingAllFields(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    Query query("system", &connection);
    query.sql().add(kContactsStatement);
    query.open();
    std::vector<std::string> names;
    for (int i = 0; i < query.fieldCount(); ++i)
        if (query.fieldByIndex(i).kind() != FieldKind::Blob)
            names.push_back(query.fieldByIndex(i).fieldName());
    int64_t moves = 0;
    for (auto _ : state) {
        query.first();
        while (!query.eof()) {
            for (const auto& name : names)
                benchmark::DoNotOptimize(query.fieldByName(name).asString());
            query.next();
            ++moves;
        }
    }
    state.counters["per_row"] =
        benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextReadingAllFields)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 3. QQ range

// The find window's QQ search as it runs it: the statement set, the typed value + "0" and + "9"
// as text parameters, open(), close(). The typed value is the first `digits` digits of a QQ number
// that exists (the first one from the middle of the table that has that many digits).
void BM_QQRange(benchmark::State& state)
{
    const int count = 100000;
    const int typedDigits = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    const std::string qq =
        selectValue(contactsFile(count),
                    "SELECT OICQ FROM 数据库 WHERE rowid >= ? AND length(OICQ) >= ? ORDER BY rowid LIMIT 1",
                    {int64_t(count / 2), int64_t(typedDigits)})
            .value_or("");
    const std::string typed = qq.substr(0, size_t(typedDigits));
    Query query("find", &connection);
    int matched = 0;
    for (auto _ : state) {
        query.close();
        query.sql().clear();
        query.sql().add(kQQRangeStatement);
        query.paramByName("n1").setValue(typed + "0");
        query.paramByName("n2").setValue(typed + "9");
        query.open();
        matched = query.recordCount();
    }
    query.close();
    state.SetLabel("typed " + typed);
    state.counters["matched"] = matched;
}
BENCHMARK(BM_QQRange)
    ->ArgName("digits")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(9)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3);

// ---------------------------------------------------------------- 4. refresh()

// refresh() of the open 100,000-row snapshot, standing on a row in the middle.
void BM_Refresh(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openBook(connection, contactsFile(count));
    Query query("system", &connection);
    query.sql().add(kContactsStatement);
    query.open();
    query.moveTo(count / 2);
    for (auto _ : state)
        query.refresh();
    if (query.recordCount() != count || query.recNo() != count / 2 + 1)
        state.SkipWithError("Refresh lost rows or the current row");
}
BENCHMARK(BM_Refresh)->ArgName("rows")->Arg(10000)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->ArgName("rows")->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 5. Peak memory with photos

// Peak resident memory (VmHWM) of a fresh process after open() of the 2,000 contacts with a 1 MB
// photo each, and of the same 2,000 contacts without photos, alternated; added_MB is the
// difference (the largest of the iterations). The time is open()'s with photos; photos_faults and
// plain_faults the page faults of each open().
void BM_PhotoPeakMemory(benchmark::State& state)
{
    const std::string withPhotos = contactsFile(kPhotoContacts, Book::EveryPhoto1MB);
    const std::string without = contactsFile(kPhotoContacts);
    // Once each unmeasured, so both find their file in the system's cache.
    measureInChild(withPhotos, "query");
    measureInChild(without, "query");
    double peakPhotos = 0, peakPlain = 0, added = 0;
    std::vector<double> openPhotos, openPlain, faultsPhotos, faultsPlain;
    int64_t iteration = 0;
    for (auto _ : state) {
        ChildResult photos, plain;
        inTurns(
            iteration, [&] { photos = measureInChild(withPhotos, "query"); },
            [&] { plain = measureInChild(without, "query"); });
        if (photos.rows != size_t(kPhotoContacts) || plain.rows != size_t(kPhotoContacts))
            state.SkipWithError("wrong row count");
        peakPhotos = std::max(peakPhotos, photos.peakMB());
        peakPlain = std::max(peakPlain, plain.peakMB());
        added = std::max(added, photos.peakMB() - plain.peakMB());
        openPhotos.push_back(photos.seconds);
        openPlain.push_back(plain.seconds);
        faultsPhotos.push_back(double(photos.faults));
        faultsPlain.push_back(double(plain.faults));
        state.SetIterationTime(photos.seconds);
    }
    state.counters["peak_photos_MB"] = peakPhotos;
    state.counters["peak_plain_MB"] = peakPlain;
    state.counters["added_MB"] = added;
    state.counters["open_photos_ms"] = median(openPhotos) * 1e3;
    state.counters["open_plain_ms"] = median(openPlain) * 1e3;
    state.counters["open_ratio"] = median(openPhotos) / median(openPlain); // target <= 3
    state.counters["photos_faults"] = median(faultsPhotos);
    state.counters["plain_faults"] = median(faultsPlain);
}
BENCHMARK(BM_PhotoPeakMemory)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 6. Backup copy

// A book of about 200 MB: plain contacts, the most rows and index entries per megabyte, so the
// integrity check has the most to compare.
constexpr int kBackupBookContacts = 620000;

// The integrity check of the finished copy as copyDatabase runs it, timed alone.
double integrityCheckSeconds(const std::string& path)
{
    const auto start = Clock::now();
    SqliteFile copy("file:" + path + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    copy.exec("PRAGMA mmap_size=2147418112;");
    if (copy.selectValue("PRAGMA integrity_check(1)") != "ok")
        throw std::runtime_error("the copy is damaged");
    return secondsSince(start);
}

// The backup command's copy, platform/data copyDatabase (checks of the source, the engine's
// backup into a temporary file, integrity check, sync, rename), over the previous backup; then
// its integrity check alone on the result. check_ratio: the check over the rest of the copy.
void BM_BackupCopyAndCheck(benchmark::State& state)
{
    const std::string source = contactsFile(kBackupBookContacts);
    const std::string target = WorkFolder::instance().backup();
    std::vector<double> whole;
    std::vector<double> check;
    for (auto _ : state) {
        const auto start = Clock::now();
        copyDatabase(source, target, requireContactsBook);
        whole.push_back(secondsSince(start));
        check.push_back(integrityCheckSeconds(target));
        state.SetIterationTime(whole.back());
    }
    state.counters["file_MB"] = double(fileSize(source)) / (1 << 20);
    state.counters["copy_s"] = median(whole) - median(check);
    state.counters["check_s"] = median(check);
    state.counters["check_ratio"] = median(check) / (median(whole) - median(check)); // target <= 2
}
BENCHMARK(BM_BackupCopyAndCheck)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// For comparison: a plain read/write loop in 1 MB blocks and one fsync, over the same target.
void BM_PlainCopyLoop(benchmark::State& state)
{
    const std::string source = contactsFile(kBackupBookContacts);
    const std::string target = WorkFolder::instance().backup();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool ok = in >= 0 && out >= 0;
        ssize_t got = 0;
        while (ok && (got = ::read(in, buffer.data(), buffer.size())) > 0)
            for (ssize_t done = 0; ok && done < got;) {
                const ssize_t w = ::write(out, buffer.data() + done, size_t(got - done));
                ok = w > 0;
                done += w;
            }
        ok = ok && got == 0 && ::fsync(out) == 0;
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        if (!ok) {
            state.SkipWithError("copy failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * fileSize(source));
}
BENCHMARK(BM_PlainCopyLoop)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- 7. A typed statement without end

const char* const kRunaway = "with recursive c(x) as (select 1 union all select x+1 from c) select x from c";

// The find window's runaway statement. stop_ms: from the moment a stop is asked for (200 ms after
// the start) until open() has returned with its error, through the progress check the window
// uses; target < 1000. bound_s: how long the same statement runs, unstopped, until it fails at the
// result's memory bound; peak_added_MB: what the process's peak memory grew by meanwhile (run
// this benchmark alone, --benchmark_filter=Runaway, so nothing before has raised the peak);
// target: about the bound, 512 MB, never all of the machine's memory.
void BM_RunawayStatement(benchmark::State& state)
{
    Connection connection;
    openBook(connection, contactsFile(10000));
    double stopMs = 0, boundS = 0, peakAddedMB = 0;
    for (auto _ : state) {
        Query sqlSearch("find4", &connection);
        sqlSearch.sql().add(kRunaway);
        const Clock::time_point start = Clock::now();
        const Clock::time_point stopAsked = start + std::chrono::milliseconds(200);
        {
            Connection::ProgressCheck check(connection, [&] { return Clock::now() < stopAsked; });
            try {
                sqlSearch.open();
            } catch (const Error&) {
            }
        }
        stopMs = std::max(stopMs, secondsSince(stopAsked) * 1000);

        const long peakBefore = statusKb("VmHWM");
        const Clock::time_point unstopped = Clock::now();
        sqlSearch.close();
        try {
            sqlSearch.open();
        } catch (const Error&) {
        }
        boundS = std::max(boundS, secondsSince(unstopped));
        peakAddedMB = std::max(peakAddedMB, double(statusKb("VmHWM") - peakBefore) / 1024);
    }
    state.counters["stop_ms"] = stopMs;
    state.counters["bound_s"] = boundS;
    state.counters["peak_added_MB"] = peakAddedMB;
}
BENCHMARK(BM_RunawayStatement)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return measureChild(argc, argv);
    // A steady heap for the in-process benchmarks: freed memory stays with the process instead of
    // going back to the system after each iteration, so repeated Opens measure the code, not the
    // page faults of memory handed back and taken again (their cost differs from machine to
    // machine by two orders of magnitude). The fresh-process figures keep the default heap.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return runBenchmarks(argc, argv);
}

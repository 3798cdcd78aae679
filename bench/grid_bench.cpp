// What a user feels of the contacts grid on a large book: opening the table view on 100,000
// contacts, jumping to the last one and painting the rows in sight; and a post made while the
// grid is open, which rebuilds its rows. Run by hand: ./build/bench/grid_bench
#include "platform/data/connection.h"
#include "platform/data/contacts_database.h"
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/ui/db_grid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kContacts = 100000;
constexpr QSize kGridSize(800, 500);

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Contacts with every text column filled, a two-line remark, and a small photo on every
// hundredth, written in one transaction.
void fillContacts(const std::string& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO 数据库 (姓名, 性别, 出生日期, 血型, ICQ, OICQ, 家庭地址, 家庭邮编, 家庭电话, "
                             "工作地址, 工作邮编, 工作电话, 手机, \"E-MAIL\", 主页, 照片, 备注) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &st, nullptr),
          db, "prepare");
    static const char* const surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    static const char* const given[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "军", "洋", "艳"};
    static const char* const blood[] = {"A", "B", "O", "AB"};
    const std::string photo(2048, '\x42');
    for (int i = 0; i < kContacts; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = std::string(surnames[i % 10]) + given[(i / 10) % 10] + given[(i / 100) % 10];
        const std::string values[] = {
            name, i % 2 ? "男" : "女", "", blood[i % 4], std::to_string(100000 + i), std::to_string(10000000 + i * 7),
            "北京市海淀区中关村大街" + n + "号", std::to_string(100080 + i % 20), "010-6" + std::to_string(1000000 + i),
            "北京市朝阳区建国路" + n + "号", std::to_string(100020 + i % 20), "010-8" + std::to_string(1000000 + i),
            "13" + std::to_string(900000000 + i), "user" + n + "@163.com", "http://www.example.com/~" + n, "",
            "第一行备注 " + n + "\n第二行"};
        for (int c = 0; c < 17; ++c) {
            if (c == 2)
                sqlite3_bind_double(st, c + 1, 25000.0 + i % 10000);
            else if (c == 15 && i % 100 == 0)
                sqlite3_bind_blob(st, c + 1, photo.data(), int(photo.size()), SQLITE_STATIC);
            else if (c == 15)
                sqlite3_bind_null(st, c + 1);
            else
                sqlite3_bind_text(st, c + 1, values[c].c_str(), int(values[c].size()), SQLITE_TRANSIENT);
        }
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// The generated book, opened once for every benchmark as the program opens it at start-up.
struct Book {
    Book()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        QDir::setCurrent(dir.path());
        createContactsDatabase("lib/user.mdb", "admin", "secret");
        fillContacts("lib/user.mdb");
        connection.setConnectionString(kContactsConnectionString);
        connection.open();
        system.sql().add("select  *  from 数据库 ");
        system.open();
        source.autoEdit = false;
    }

    QTemporaryDir dir;
    Connection connection;
    Query system{"system", &connection};
    DataSource source{&system};
};

Book& book()
{
    static Book instance;
    return instance;
}

void BM_GridOpenJumpToLastAndPaint(benchmark::State& state)
{
    Book& b = book();
    QImage canvas(kGridSize, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        b.system.first();
        state.ResumeTiming();

        DBGrid grid;
        grid.resize(kGridSize);
        grid.setDataSource(&b.source);
        grid.show();
        b.system.last();
        grid.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());

        state.PauseTiming();
        if (grid.currentIndex().row() != kContacts - 1)
            state.SkipWithError("the grid is not on the last row");
        grid.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOpenJumpToLastAndPaint)->Unit(benchmark::kMillisecond);

// Changing one contact while the grid is open: the post re-reads the row and the grid takes
// the new rows (all 100,000) before it paints again.
void BM_PostWithGridOpen(benchmark::State& state)
{
    Book& b = book();
    DBGrid grid;
    grid.resize(kGridSize);
    grid.setDataSource(&b.source);
    grid.show();
    b.system.last();
    QImage canvas(kGridSize, QImage::Format_RGB32);
    int round = 0;
    for (auto _ : state) {
        b.system.edit();
        b.system.fieldByName("血型").setAsString(++round % 2 ? "A" : "B");
        b.system.post();
        grid.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PostWithGridOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Painted off screen: no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        book();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot make the contacts book: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

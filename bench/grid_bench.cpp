// What a user feels of the contacts grid on a large book: opening the table view on 100,000
// contacts, jumping to the last one and painting the rows in sight; and a post made while the
// grid is open, which rebuilds its rows. Run by hand: ./build/bench/grid_bench
#include "generated_contacts.h"

#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/ui/db_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>

namespace {

constexpr int kContacts = 100000;
constexpr QSize kGridSize(800, 500);

// The generated book, opened once for every benchmark as the program opens it at start-up. The
// posts change it, so it is a copy in the working folder, never the cached file itself.
struct Book {
    Book()
    {
        bench::WorkFolder::instance().useCopy(bench::contactsFile(kContacts));
        bench::openBook(connection);
        contacts.sql().add(bench::kContactsStatement);
        contacts.open();
        source.autoEdit = false;
    }

    Connection connection;
    Query contacts{"system", &connection};
    DataSource source{&contacts};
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
        b.contacts.first();
        state.ResumeTiming();

        DBGrid grid;
        grid.resize(kGridSize);
        grid.setDataSource(&b.source);
        grid.show();
        b.contacts.last();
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
    b.contacts.last();
    QImage canvas(kGridSize, QImage::Format_RGB32);
    int round = 0;
    for (auto _ : state) {
        b.contacts.edit();
        b.contacts.fieldByName("血型").setAsString(++round % 2 ? "A" : "B");
        b.contacts.post();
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
    return bench::runBenchmarks(argc, argv);
}

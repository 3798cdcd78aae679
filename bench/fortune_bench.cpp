// The fortune game's look-up over a large lib.dat: one full pass per draw, as the game makes it,
// against a plain loop reading the same file in 1 MB blocks. See bench/README.md.
#include "fortune/fortune_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long long kFileBytes = 1LL << 30;

// 1 GB of records for the 81 codes (the last one never drawn), made once and kept in the
// benchmarks' cache folder.
std::string largeDataFile()
{
    const std::string dir = "/tmp/velmi-bench-cache-" + std::to_string(::getuid());
    QDir().mkpath(QString::fromStdString(dir));
    const std::string path = dir + "/lib-1g.dat";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size == kFileBytes)
        return path;
    std::vector<char> block;
    for (int n = 0; n < 29127; ++n) { // 36 bytes each, about 1 MB
        char record[36] = {4};
        std::snprintf(record + 1, 5, "%d%d%d%d", 1 + n % 3, 1 + n / 3 % 3, 1 + n / 9 % 3, 1 + n / 27 % 3);
        record[5] = 4;
        std::memcpy(record + 6, "\xba\xc3\xd4\xcb", 4); // 好运
        block.insert(block.end(), record, record + 36);
    }
    const std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    for (long long written = 0; written < kFileBytes;) {
        const size_t size = size_t(std::min<long long>(kFileBytes - written, static_cast<long long>(block.size())));
        std::fwrite(block.data(), 1, size, file);
        written += static_cast<long long>(size);
    }
    std::fclose(file);
    std::rename(partial.c_str(), path.c_str());
    return path;
}

double secondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A draw of a code that no record holds, so no message stops the pass; alternated with the plain
// read loop. Target: pass_s < 2.
void BM_LookUpOverOneGigabyte(benchmark::State& state)
{
    const std::string path = largeDataFile();
    const QString folder = QString::fromStdString(path.substr(0, path.rfind('/')));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    QFile::remove(QStringLiteral("lib.dat"));
    QFile::link(QStringLiteral("lib-1g.dat"), QStringLiteral("lib.dat"));
    std::vector<char> buffer(1 << 20);
    double pass = 0, plain = 0;
    int matches = 0;
    for (auto _ : state) {
        const double p =
            secondsOf([&] { augurel::lookUpFortune("0000", [&](const augurel::FortuneRecord&) { ++matches; }); });
        const double r = secondsOf([&] {
            const int fd = ::open(path.c_str(), O_RDONLY);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {}
            ::close(fd);
        });
        pass += p;
        plain += r;
        state.SetIterationTime(p);
    }
    QFile::remove(QStringLiteral("lib.dat"));
    QDir::setCurrent(previous);
    state.counters["pass_s"] = pass / double(state.iterations());
    state.counters["plain_read_s"] = plain / double(state.iterations());
    state.counters["ratio"] = pass / plain;
    state.counters["matches"] = matches;
}
BENCHMARK(BM_LookUpOverOneGigabyte)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

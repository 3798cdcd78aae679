#pragma once
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A FIFO put where the code under test expects a file. Code that waits on it (in open() or in a
// read) would hang the test for ever: after `patience` a helper thread keeps feeding and closing
// the FIFO's write end, which lets such code go on, and released() tells the test that it had to.
class Fifo {
public:
    explicit Fifo(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path_(QFile::encodeName(path).toStdString())
    {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
        helper_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (stop_.wait_for(lock, patience, [this] { return stopping_; }))
                return;
            const std::vector<char> bytes(65536, 0);
            while (!stop_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; })) {
                // Succeeds only while a reader has it open (or waits in open()).
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0)
                    continue;
                released_ = true;
                [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
                ::close(fd);
            }
        });
    }
    ~Fifo()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        helper_.join();
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    // True when the code under test waited on the FIFO and had to be let go.
    bool released() const { return released_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::atomic<bool> released_ = false;
    std::thread helper_;
};

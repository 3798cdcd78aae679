#pragma once
#include <QThread>

#include <chrono>

// Polls condition until it holds or the limit passes, without running the event loop: for what
// another thread or process brings about. Returns the condition's last value.
template <typename Condition> bool waitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    return condition();
}

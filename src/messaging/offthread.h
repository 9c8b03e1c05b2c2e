#pragma once

#include <QEventLoop>
#include <QThread>

#include <optional>
#include <utility>

namespace nor::messaging {

/// Runs network work on a thread of its own while the window's thread keeps
/// painting and answering (a local event loop), and returns its result.
/// The work must not touch widgets; user input to the waiting window is
/// left to the window to block (it disables its commands meanwhile).
template <class Work>
auto runOffThread(Work work) -> decltype(work())
{
    std::optional<decltype(work())> result;
    QThread* thread = QThread::create([&] { result.emplace(work()); });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!thread->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    return std::move(*result);
}

}  // namespace nor::messaging

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a FIFO at path; false when it cannot be made.
inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// Runs work, which is given a FIFO where it expects a file, and tells whether it ended by
// itself within the limit. Should it wait in open() for a writer, the guard becomes that
// writer and goes at once, so the reader's open returns and its read finds the end: the
// test then fails instead of hanging.
inline bool endsWithoutWaitingOnFifo(const QString& fifo, const std::function<void()>& work,
                                     std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread worker([&] {
        work();
        done.set_value();
    });
    const bool prompt = ended.wait_for(limit) == std::future_status::ready;
    const QByteArray name = QFile::encodeName(fifo);
    while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    worker.join();
    return prompt;
}

#pragma once

#include <QFile>

// A file that counts the bytes taken from it, to show that a reader stopped early.
class CountingFile : public QFile {
public:
    using QFile::QFile;
    qint64 taken = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 got = QFile::readData(data, max);
        taken += got > 0 ? got : 0;
        return got;
    }
};

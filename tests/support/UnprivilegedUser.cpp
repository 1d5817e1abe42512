/*
 * Runs a test body as the user nobody when the process is root, and in place otherwise. Under
 * root, the folder is handed to nobody, a child is forked, and the child drops its rights, runs
 * the body and writes the result into a pipe. The parent reads the pipe to its end, then reaps the
 * child and checks its exit status. Each setup failure and each abnormal end comes back as bytes
 * starting with "unprivileged run failed:".
 */
#include "tests/support/UnprivilegedUser.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

QByteArray failure(const char* what)
{
    return QByteArray("unprivileged run failed: ") + what + ": " + std::strerror(errno);
}

int giveToNobody(const char* path, const struct stat*, int, struct FTW*)
{
    // lchown changes a symbolic link itself and not its target, which matches the FTW_PHYS walk,
    // so nothing outside the folder changes owner.
    return ::lchown(path, kNobody, kNogroup) == 0 ? 0 : -1;
}

// In the child: drops every right of root for good, supplementary groups first, then the
// group, then the user (after which the group could no longer be changed).
bool dropToNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNogroup, kNogroup, kNogroup) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write interrupted by a signal is retried. Zero or an error ends the copy as a failure,
        // which the child turns into exit status 1.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file comes once the child's write end closes at _exit. A read error also ends the
        // loop, keeping what has arrived so far.
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

}  // namespace

bool UnprivilegedUser::runningAsRoot()
{
    return ::geteuid() == 0;
}

QByteArray UnprivilegedUser::run(const QString& folder, const std::function<QByteArray()>& body)
{
    if (!runningAsRoot())
        return body();

    const QByteArray path = QFile::encodeName(folder);
    // FTW_PHYS keeps the walk from following links; 16 caps how many directories nftw keeps open
    // at once.
    if (::nftw(path.constData(), giveToNobody, 16, FTW_PHYS) != 0)
        return failure("giving the folder to nobody");
    int channel[2];
    if (::pipe(channel) != 0)
        return failure("pipe");
    const pid_t child = ::fork();
    if (child < 0) {
        const QByteArray result = failure("fork");
        ::close(channel[0]);
        ::close(channel[1]);
        return result;
    }
    if (child == 0) {
        ::close(channel[0]);
        QByteArray result;
        if (!dropToNobody())
            result = failure("dropping to nobody");
        else if (::access(path.constData(), R_OK | W_OK | X_OK) != 0)
            result = failure("reaching the folder as nobody");
        else
            result = body();
        // _exit: the child must not run the test framework's or Qt's exit handlers.
        ::_exit(writeAll(channel[1], result) ? 0 : 1);
    }
    ::close(channel[1]);
    // The pipe is drained before waitpid. If the parent waited first, a child whose result exceeds
    // the pipe buffer would block in write and never exit.
    const QByteArray result = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal, or one whose write failed and exited with 1, lands here instead
    // of returning partial bytes.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "unprivileged run failed: the child ended abnormally (status " + QByteArray::number(status) + ")";
    return result;
}

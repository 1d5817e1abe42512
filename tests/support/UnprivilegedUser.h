#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// File permissions mean nothing to root, and CI runs the tests as root. A test that needs a
// file refused to it runs that part through here: under root, in a child process that has
// dropped to the user nobody (uid and gid 65534) after being given the test's folder; under
// any other user, in the test's own process. The body's result comes back as bytes, so the
// test asserts on it in its own process.
namespace UnprivilegedUser {

// Whether the process has rights that ignore file permissions.
bool runningAsRoot();

// Runs body as an ordinary user who owns folder (recursively) and returns what body returned.
// When the child cannot be set up or ends abnormally, the result starts with
// "unprivileged run failed:" and says why.
QByteArray run(const QString& folder, const std::function<QByteArray()>& body);

}  // namespace UnprivilegedUser

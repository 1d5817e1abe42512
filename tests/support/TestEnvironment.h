#pragma once

#include <QString>

// Fresh folders for everything a test might write: the registry files, HOME and the
// XDG folders. Set up once per test process by the test main.
namespace TestEnvironment {

// Called by the test main before any test runs.
void setUp(int& argc, char** argv);

// The registry folder of this process (also in KWB_REGISTRY_DIR).
QString registryDir();

// Removes the registry files and forgets everything the store had cached,
// so the next test starts from an empty registry.
void resetRegistry();

// A new, empty temporary folder that lives until the process ends.
QString makeTempDir();

}  // namespace TestEnvironment

#pragma once

#include <QString>

#include <functional>

// Fresh folders for everything a test might write: the registry files, HOME and the
// XDG folders. Set up once per test process by the test main.
namespace TestEnvironment {

// Called by the test main before any test runs.
void setUp(int& argc, char** argv);

// Empties the process's HOME but for its Documents and .config folders, and sets HOME and the
// XDG folders in the environment again.
void emptyHome();

// Called before each test case: an empty HOME and registry, so that a case finds nothing an
// earlier case of the same process left behind, as when it runs alone.
void startCase();

// Adds a reset that startCase() runs too: for the process's own objects that a test program
// shares between its cases. Returns true, for use in a static initialiser.
bool resetBeforeEachCase(std::function<void()> reset);

// The registry folder of this process (also in KWB_REGISTRY_DIR).
QString registryDir();

// Removes the registry files and forgets everything the store had cached,
// so the next test starts from an empty registry.
void resetRegistry();

// A new, empty temporary folder that lives until the process ends.
QString makeTempDir();

}  // namespace TestEnvironment

// The application object lives as long as the test process: each case finds it as a start
// of the program would, whatever the case before it chose or loaded.
#include "shell/model/CTarvolaZadadeApp.h"
#include "tests/support/TestEnvironment.h"

namespace {

const bool registered = TestEnvironment::resetBeforeEachCase([] {
    CTarvolaZadadeApp& app = theApp();
    app.LastNewDocumentKind = 0;
    app.SkipSaveOnExit = false;
    app.ResetFieldDefinitions();
});

}  // namespace

#pragma once

// The program's widget layer as main() builds it (without the splash), for the widget tests
// that drive the whole program: the application with its profile and templates, File New and
// File Open from the program's dialogs, the message boxes recorded (the tests answer the
// modal dialogs), and the main frame shown at 1200 x 900.

#include "platform/widgets/DocManager.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

class ProgramWindows {
protected:
    // Fails the test fatally when the main frame cannot be made.
    void startProgram()
    {
        TestEnvironment::resetRegistry();
        theApp().ResetFieldDefinitions();
        theApp().LastNewDocumentKind = 0;
        app = std::make_unique<TarvolaApplication>();
        // After the application, which puts in the real message boxes.
        messages = std::make_unique<MessageBoxScript>();
        app->InitProfile();
        app->RegisterTemplates();
        ASSERT_TRUE(app->CreateMainFrame());
        files = std::make_unique<FileCommands>(theApp(), app->docManager());
        files->install(*app);
        frame = app->mainFrame();
        frame->resize(1200, 900);
        frame->show();
    }

    void stopProgram()
    {
        if (app)
            app->docManager().CloseAllDocuments();
        files.reset();
        app.reset();
        messages.reset();
        theApp().ResetFieldDefinitions();
    }

    std::unique_ptr<TarvolaApplication> app;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<MessageBoxScript> messages;
    CMainFrame* frame = nullptr;
};

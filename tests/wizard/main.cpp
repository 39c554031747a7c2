// The wizard tests run inside a real toolkit application on a display
// (xvfb-run when there is none).

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "main_app.h"

namespace
{
// A failed toolkit assertion fails the test instead of opening a dialog
// that nobody answers.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wxWidgets assertion in " << func << ": " << cond << " " << msg;
}
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new MainApp);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "The wizard tests need a display; run them under xvfb-run.\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

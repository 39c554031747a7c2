// The yardstick for the wizard's start-up figures: one empty frame, built
// with the same compiler, flags and toolkit, and nothing else.

#include <wx/app.h>
#include <wx/frame.h>

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bare frame");
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);

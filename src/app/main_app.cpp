#include "main_app.h"

#include <wx/intl.h>

#include "main_frame.h"

bool MainApp::OnInit()
{
    // wxApp::OnInit is not called on purpose: the setup program takes no
    // command-line options, the toolkit's included.
    MainFrame* frame = new MainFrame(_("Dorvan Vandrel"), wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                         wxCLOSE_BOX | wxCLIP_CHILDREN);

    // The minimum size set by the fitted layout wins over this request.
    frame->SetSize(wxDefaultCoord, wxDefaultCoord, 200, 100, wxSIZE_USE_EXISTING);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

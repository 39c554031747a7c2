/*
 * Declares the application class whose OnInit creates and shows the wizard frame.
 */
#pragma once

#include <wx/app.h>

class MainApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(MainApp);

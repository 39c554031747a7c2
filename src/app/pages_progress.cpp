// The install and removal progress pages: a gauge above a log, in a box
// labelled "progress".

#include "main_frame.h"

#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "page_parts.h"
#include "texts.h"

namespace
{
// Range until a run sets its own.
constexpr int kInitialGaugeRange = 100;

// The gauge is 15 pixels tall, and its width comes from the sizer. RunInstallation and RunRemoval
// set the range and reset the value to 0 at the start of every run.
wxGauge* CreateProgressGauge(wxWindow* page)
{
    wxGauge* gauge = new wxGauge(page, wxID_ANY, kInitialGaugeRange, wxDefaultPosition,
                                 wxSize(-1, 15), wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    gauge->SetValue(0);
    return gauge;
}

// The gauge keeps its height, and the log at proportion 1 takes the box's spare height. wxEXPAND
// widens both to the box's width.
wxStaticBoxSizer* CreateProgressBox(wxWindow* page, const wxString& label, wxGauge* gauge,
                                    wxTextCtrl* log)
{
    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, page, label);
    box->Add(gauge, 0, wxEXPAND | wxALL, 5);
    box->Add(log, 1, wxEXPAND | wxALL, 5);
    return box;
}
}

// ShowPage calls RunInstallation as soon as StateInstallProgress is entered, and that run clears
// and refills m_installLog.
void MainFrame::BuildInstallProgressPage(wxWindow* parent, const wxFont& heading,
                                         const wxFont& text, const wxFont& logFont)
{
    m_installPage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateTextThenLabel(m_installPage, heading, Text(TextInstallProgressHeading));
    wxStaticText* body = CreateTextThenLabel(m_installPage, text, Text(TextInstallProgressBody));
    m_installGauge = CreateProgressGauge(m_installPage);
    // The log is tinted because the user reads it. It is given the default size, so the progress
    // box decides its size.
    m_installLog = CreateLog(m_installPage, wxDefaultSize, logFont, true);

    wxStaticBoxSizer* progressBox =
        CreateProgressBox(m_installPage, Text(TextProgress), m_installGauge, m_installLog);
    wxStaticBoxSizer* sizer = CreatePageSizer(m_installPage);
    sizer->Add(headingText, 0, wxALL, 5);
    sizer->Add(body, 1, wxALL, 5);
    // The progress box gets five of the six units: 60 spare pixels give 10 to the body and 50 to
    // the box.
    sizer->Add(progressBox, 5, wxEXPAND | wxALL, 5);
    SetPageSizer(m_installPage, sizer);
}

// ShowPage calls RunRemoval when StateRemovalProgress is entered, and the run sets this gauge's
// range to kRemovalSteps.
void MainFrame::BuildRemovalProgressPage(wxWindow* parent, const wxFont& heading,
                                         const wxFont& text, const wxFont& logFont)
{
    m_removalPage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateTextThenLabel(m_removalPage, heading, Text(TextRemovalProgressHeading));
    wxStaticText* body = CreateTextThenLabel(m_removalPage, text, Text(TextRemovalProgressBody));
    wxStaticText* continueText =
        CreateTextThenLabel(m_removalPage, text, Text(TextRemovalProgressContinue));
    m_removalGauge = CreateProgressGauge(m_removalPage);
    m_removalLog = CreateLog(m_removalPage, wxDefaultSize, logFont, true);

    wxStaticBoxSizer* progressBox =
        CreateProgressBox(m_removalPage, Text(TextProgress), m_removalGauge, m_removalLog);
    wxStaticBoxSizer* sizer = CreatePageSizer(m_removalPage);
    sizer->Add(headingText, 0, wxALL, 5);
    sizer->Add(body, 2, wxALL, 5);
    // Proportions 2, 6 and 1 split 90 spare pixels into 20 for the body, 60 for the box and 10 for
    // the continue text.
    sizer->Add(progressBox, 6, wxEXPAND | wxALL, 5);
    sizer->Add(continueText, 1, wxALL, 5);
    SetPageSizer(m_removalPage, sizer);
}

#include "main_frame.h"

#include <wx/icon.h>

#include "control_ids.h"
#include "page_states.h"
#include "texts.h"

#include "window_icon.xpm"

// ----------------------------------------------------------------------------
// Event table
// ----------------------------------------------------------------------------

// The check boxes and the choice radio buttons have no entry: Next reads
// them. No control carries ID_DUTCH or ID_ENGLISH.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_BUTTON(ID_NEXT,            MainFrame::OnNext)
    EVT_BUTTON(ID_CANCEL,          MainFrame::OnCancel)
    EVT_BUTTON(ID_PREVIOUS,        MainFrame::OnPrevious)
    EVT_BUTTON(ID_BROWSE,          MainFrame::OnBrowse)
    EVT_RADIOBUTTON(ID_DUTCH,      MainFrame::OnDutch)
    EVT_RADIOBUTTON(ID_ENGLISH,    MainFrame::OnEnglish)
wxEND_EVENT_TABLE()

// ----------------------------------------------------------------------------
// Construction
// ----------------------------------------------------------------------------

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style)
{
    // The title and every page text below read the language index.
    m_language = 0;

    SetIcon(wxIcon(window_icon_xpm));
    SetTitle(Text(TextTitle));
    SetBackgroundColour(wxColour(255, 255, 255));

    BuildPages(this, true, true);

    m_pageState = StateChoice;
    ShowPage(m_pageState);
}

// Pages and controls go with their parent windows.
MainFrame::~MainFrame() = default;

wxString MainFrame::Text(const char* const* row) const
{
    return wxString(row[m_language]);
}

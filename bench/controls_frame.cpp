// The second yardstick: a frame holding one of each control kind the
// wizard shows, built the same way (panels, static box sizers, the picture
// from its XPM data in a static bitmap of the same size), with the
// toolkit's default fonts and no wrapping. What the wizard costs beyond it
// is the program's own; what it costs beyond the bare frame is mostly the
// toolkit's (its XPM decoder, GTK's theme loading librsvg for the radio
// buttons).

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "wizard_picture.xpm"

namespace
{
// Every panel in the frame is made here, with tab traversal and the window name "panel", so that
// all three panels are built the same way.
wxPanel* Panel(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                       "panel");
}

// The width is fixed at 300 pixels and the height is left to the font (-1), which matches the
// width of the log and the gauge.
wxStaticText* Text(wxWindow* parent, const wxString& label)
{
    return new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(300, -1), 0,
                            "staticText");
}

// Passing true to SetSizer deletes any sizer the panel held before. SetSizeHints then gives the
// panel the sizer's minimum size, so the outer box sizers lay each panel out at exactly that size.
void Fit(wxPanel* panel, wxSizer* sizer)
{
    panel->SetSizer(sizer, true);
    sizer->SetSizeHints(panel);
}
}

class ControlsApp : public wxApp
{
public:
    // The frame is built as three panels: the picture on the left, the page of controls beside it,
    // and the button bar below both.
    bool OnInit() override
    {
        // The style has no resize border and no maximise box, so the frame keeps the size the
        // sizers give it.
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "controls frame", wxDefaultPosition,
                                     wxDefaultSize,
                                     wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX |
                                         wxCLIP_CHILDREN);

        wxPanel* picturePanel = Panel(frame);
        // The XPM data is decoded at this point, on every start.
        wxBitmap picture(wizard_picture_xpm);
        wxStaticBitmap* bitmap = new wxStaticBitmap(picturePanel, wxID_ANY, picture,
                                                    wxDefaultPosition, wxSize(160, 315), 0,
                                                    "staticBitmap");
        wxStaticBoxSizer* pictureSizer =
            new wxStaticBoxSizer(wxHORIZONTAL, picturePanel, wxEmptyString);
        pictureSizer->Add(bitmap, 0, wxALL, 5);
        Fit(picturePanel, pictureSizer);

        wxPanel* page = Panel(frame);
        wxStaticText* heading = Text(page, "Heading");
        // wxRB_GROUP starts a radio group, and the next radio button joins it, so ticking one
        // clears the other.
        wxRadioButton* first = new wxRadioButton(page, wxID_ANY, "first", wxDefaultPosition,
                                                 wxDefaultSize, wxRB_GROUP);
        wxRadioButton* second = new wxRadioButton(page, wxID_ANY, "second");
        wxCheckBox* box = new wxCheckBox(page, wxID_ANY, "box");
        wxCheckBox* other = new wxCheckBox(page, wxID_ANY, "other box");
        wxTextCtrl* field = new wxTextCtrl(page, wxID_ANY, "c:\\Program Files");
        wxTextCtrl* log = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxSize(300, 100), wxTE_MULTILINE);
        // The range is 4 and the value is never set, so the gauge stays at 0.
        wxGauge* gauge = new wxGauge(page, wxID_ANY, 4, wxDefaultPosition, wxSize(300, -1));
        wxStaticText* body = Text(page, "Body");
        wxStaticBoxSizer* pageSizer = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
        // Each entry is cast to wxWindow* so that the initializer list has a single element type.
        // Each control gets proportion 0 and a 5-pixel border.
        for (wxWindow* control : {static_cast<wxWindow*>(heading), static_cast<wxWindow*>(first),
                                  static_cast<wxWindow*>(second), static_cast<wxWindow*>(box),
                                  static_cast<wxWindow*>(other), static_cast<wxWindow*>(field),
                                  static_cast<wxWindow*>(log), static_cast<wxWindow*>(gauge),
                                  static_cast<wxWindow*>(body)})
            pageSizer->Add(control, 0, wxALL, 5);
        Fit(page, pageSizer);

        wxPanel* buttonBar = Panel(frame);
        wxStaticBoxSizer* buttonSizer =
            new wxStaticBoxSizer(wxHORIZONTAL, buttonBar, wxEmptyString);
        // Proportion 1 gives the label all spare width, which pushes the three buttons to the
        // right.
        buttonSizer->Add(new wxStaticText(buttonBar, wxID_ANY, "maker"), 1, wxALL, 5);
        for (const char* label : {"previous", "next", "cancel"})
            buttonSizer->Add(new wxButton(buttonBar, wxID_ANY, label), 0, wxALL, 5);
        Fit(buttonBar, buttonSizer);

        wxBoxSizer* pageRow = new wxBoxSizer(wxHORIZONTAL);
        pageRow->Add(picturePanel, 0, wxEXPAND | wxALL, 0);
        // wxLEFT with 5 leaves a 5-pixel gap between the picture and the page.
        pageRow->Add(page, 0, wxEXPAND | wxLEFT, 5);
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        column->Add(pageRow, 0, wxALIGN_CENTER | wxALL, 0);
        // wxEXPAND stretches the button bar to the width of the picture-and-page row above it.
        column->Add(buttonBar, 0, wxEXPAND | wxALL, 0);
        wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(column, 0, wxALIGN_CENTER | wxALL, 5);
        frame->SetSizer(top, true);
        // This sizes the frame to fit its content plus the 5-pixel margin, and sets that size as
        // the frame's minimum.
        top->SetSizeHints(frame);

        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(ControlsApp);

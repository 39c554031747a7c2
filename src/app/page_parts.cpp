#include "page_parts.h"

#include <wx/dcscreen.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const wxColour kReadingBackground(240, 255, 255);

wxFont MakeTextFont()
{
    return wxFont(11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxFont MakeHeadingFont()
{
    return wxFont(15, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxPanel* CreatePagePanel(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                       "panel");
}

namespace
{
// Breaks the label inside the text's width and holds the text to the
// height of its lines. Asked of the control, that height can still be the
// default font's, the one the text had when it was created; measured in
// the font it has now, it is what the user will see.
void WrapAndFitHeight(wxStaticText* text, int width)
{
    // Not every platform's static text breaks long labels by itself.
    text->Wrap(width);
    wxString lines = text->GetLabel();
    lines.Replace("\r\n", "\n");  // one line break, as the control shows it
    wxScreenDC dc;
    dc.SetFont(text->GetFont());
    wxCoord widest = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(lines, &widest, &height);
    text->SetMinSize(wxSize(width, height));
}
}

void SetWrappedLabel(wxStaticText* text, const wxString& label)
{
    text->SetLabel(label);
    WrapAndFitHeight(text, text->GetMinSize().GetWidth());
}

wxStaticText* CreateLabelledText(wxWindow* page, const wxString& label, const wxFont& font,
                                 int width)
{
    wxStaticText* text = new wxStaticText(page, wxID_ANY, label, wxDefaultPosition,
                                          wxSize(width, -1), 0, "staticText");
    text->SetFont(font);
    // The font changes the line breaks, so wrap once it is set.
    WrapAndFitHeight(text, width);
    return text;
}

wxStaticText* CreateTextThenLabel(wxWindow* page, const wxFont& font, const wxString& label)
{
    wxStaticText* text = new wxStaticText(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxSize(kPageTextWidth, -1), 0, "staticText");
    text->SetFont(font);
    SetWrappedLabel(text, label);
    return text;
}

wxStaticBoxSizer* CreatePageSizer(wxPanel* page)
{
    return new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
}

void SetPageSizer(wxPanel* page, wxSizer* sizer)
{
    page->SetSizer(sizer, true);
    sizer->SetSizeHints(page);
}

wxTextCtrl* CreateLog(wxWindow* page, const wxSize& size, const wxFont& font, bool tinted)
{
    wxTextCtrl* log = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                                     wxTE_MULTILINE, wxDefaultValidator, "text");
    log->SetFont(font);
    log->SetEditable(false);
    if (tinted)
        log->SetBackgroundColour(kReadingBackground);
    return log;
}

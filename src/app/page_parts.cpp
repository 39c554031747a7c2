#include "page_parts.h"

#include <algorithm>

#include <wx/arrstr.h>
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
// The label broken where the toolkit's Wrap breaks it: each line as long as
// fits inside width, broken at its last blank that fits, a line without a
// blank left whole.
wxString BreakLines(const wxDC& dc, const wxString& label, int width)
{
    wxString lines;
    const wxArrayString paragraphs = wxSplit(label, '\n', '\0');
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        if (i > 0)
            lines += '\n';
        wxString rest = paragraphs[i];
        for (bool first = true; !rest.empty(); first = false)
        {
            if (!first)
                lines += '\n';
            wxArrayInt widths;
            dc.GetPartialTextExtents(rest, widths);
            const size_t fits =
                std::lower_bound(widths.begin(), widths.end(), width) - widths.begin();
            const size_t blank = fits == rest.length() ? wxString::npos : rest.rfind(' ', fits);
            if (blank == wxString::npos)
            {
                lines += rest;
                break;
            }
            lines += rest.substr(0, blank);
            rest = rest.substr(blank + 1);
        }
    }
    return lines;
}

// Sets the label broken inside the text's width and holds the text to the
// height of its lines. Asked of the control, that height can still be the
// default font's, the one the text had when it was created; measured in
// the font it has now, it is what the user will see. One measuring context
// serves the breaks and the height, and the label is set once.
void SetLabelAndFitHeight(wxStaticText* text, const wxString& label, int width)
{
    wxScreenDC dc;
    dc.SetFont(text->GetFont());
    // Not every platform's static text breaks long labels by itself.
    const wxString lines = BreakLines(dc, label, width);
    text->SetLabel(lines);
    wxString shown = lines;
    shown.Replace("\r\n", "\n");  // one line break, as the control shows it
    wxCoord widest = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(shown, &widest, &height);
    text->SetMinSize(wxSize(width, height));
}
}

void SetWrappedLabel(wxStaticText* text, const wxString& label)
{
    SetLabelAndFitHeight(text, label, text->GetMinSize().GetWidth());
}

wxStaticText* CreateLabelledText(wxWindow* page, const wxString& label, const wxFont& font,
                                 int width)
{
    wxStaticText* text = new wxStaticText(page, wxID_ANY, label, wxDefaultPosition,
                                          wxSize(width, -1), 0, "staticText");
    text->SetFont(font);
    // The font changes the line breaks, so wrap once it is set.
    SetLabelAndFitHeight(text, label, width);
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

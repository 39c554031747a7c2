#pragma once

// Small builders shared by the page files, so that each page reads as the
// list of its items.

#include <wx/font.h>
#include <wx/string.h>

class wxPanel;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Width of every page text: long texts wrap inside it.
constexpr int kPageTextWidth = 300;

// Text font as the pages use it: 11 point roman italic.
wxFont MakeTextFont();
// Heading font: 15 point roman upright.
wxFont MakeHeadingFont();

// A page panel on the frame.
wxPanel* CreatePagePanel(wxWindow* parent);

// A page text created with its label, then given its font.
wxStaticText* CreateLabelledText(wxWindow* page, const wxString& label, const wxFont& font,
                                 int width = kPageTextWidth);

// A page text created empty, given its font, then its label.
wxStaticText* CreateTextThenLabel(wxWindow* page, const wxFont& font, const wxString& label);

// Sets a page text's label, wrapped inside the text's width.
void SetWrappedLabel(wxStaticText* text, const wxString& label);

// The vertical box with an empty label that holds a page's items.
wxStaticBoxSizer* CreatePageSizer(wxPanel* page);

// Gives the page its sizer and takes the sizer's minimum as the page's.
void SetPageSizer(wxPanel* page, wxSizer* sizer);

// A read-only multi-line log. Logs the user reads are tinted.
wxTextCtrl* CreateLog(wxWindow* page, const wxSize& size, const wxFont& font, bool tinted);

// Background of the text controls whose content the user reads.
extern const wxColour kReadingBackground;

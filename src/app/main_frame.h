#pragma once

#include <vector>

#include <wx/frame.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxFont;
class wxGauge;
class wxPanel;
class wxRadioButton;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

// The wizard window: every page, every control a page switch, a text
// refresh or a step touches, the page state and the language index.
class MainFrame : public wxFrame
{
public:
    MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
    ~MainFrame() override;

private:
    // The entry of a text row in the current language.
    wxString Text(const char* const* row) const;

    // Page builder (layout.cpp and the page files).
    void BuildPages(wxWindow* parent, bool fit, bool setSizer);
    void BuildChoicePage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void BuildProductPage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void BuildConfirmPage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void BuildLicencePage(wxWindow* parent, const wxFont& heading, const wxFont& text,
                          const wxFont& licenceFont);
    void BuildOptionsPage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void BuildInstallProgressPage(wxWindow* parent, const wxFont& heading,
                                  const wxFont& text, const wxFont& logFont);
    void BuildRemovalProgressPage(wxWindow* parent, const wxFont& heading,
                                  const wxFont& text, const wxFont& logFont);
    void BuildInstalledPage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void BuildNotCompletedPage(wxWindow* parent, const wxFont& heading,
                               const wxFont& text, const wxFont& logFont);
    void BuildRemovedPage(wxWindow* parent, const wxFont& heading, const wxFont& text);
    void ShowRemovalNotCompletedTexts();

    // Page state machine (navigation.cpp).
    void ShowPage(int state);
    void RunInstallation();
    void RunRemoval();
    void EndRun(wxTextCtrl* log, const std::vector<wxString>& failedLines,
                const char* const* completedRow, const char* const* notCompletedHeadingRow);

    // Language (language.cpp).
    void UpdateProductPageTexts();
    void UpdateButtonTexts();

    // Installation, check and removal steps (src/setup).
    void CreateProductFolder();
    void WriteApplicationImage();
    void CreateDesktopShortcut();
    void CreateStartMenuShortcut();
    bool CheckTargetFolders();
    void CreateShortcut(int folder, const char* createdLine, const char* notCreatedLine);
    void RemoveShortcut(int folder, int gaugeValue);
    void AdvanceInstallGauge();
    void LogFailedInstallStep(const char* line);
    void LogRemovalStep(const wxString& line, bool failed);
    void RemoveProductFiles();
    void RemoveProductFolder();
    void RemoveDesktopShortcut();
    void RemoveStartMenuShortcut();

    // Event handlers.
    void OnNext(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnDutch(wxCommandEvent& event);
    void OnEnglish(wxCommandEvent& event);

    wxStaticText* m_productHeading = nullptr;
    wxStaticText* m_productDescription = nullptr;
    wxStaticText* m_productContinue = nullptr;
    wxWindow* m_dutchLabel = nullptr;   // no page creates the language labels
    wxWindow* m_englishLabel = nullptr;
    wxPanel* m_productPage = nullptr;
    wxStaticBoxSizer* m_productSizer = nullptr;
    wxStaticText* m_makerLabel = nullptr;
    wxStaticBoxSizer* m_buttonSizer = nullptr;
    wxButton* m_nextButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_previousButton = nullptr;
    wxCheckBox* m_acceptBox = nullptr;
    wxPanel* m_licencePage = nullptr;
    wxButton* m_browseButton = nullptr;
    wxTextCtrl* m_folderText = nullptr;
    wxPanel* m_optionsPage = nullptr;
    wxCheckBox* m_desktopBox = nullptr;
    wxCheckBox* m_startMenuBox = nullptr;
    wxPanel* m_installedPage = nullptr;
    wxTextCtrl* m_installLog = nullptr;
    wxPanel* m_installPage = nullptr;
    wxGauge* m_installGauge = nullptr;
    wxTextCtrl* m_checkLog = nullptr;
    wxPanel* m_notCompletedPage = nullptr;
    wxStaticText* m_notCompletedHeading = nullptr;
    wxStaticText* m_notCompletedBody = nullptr;
    wxStaticBoxSizer* m_notCompletedSizer = nullptr;
    wxPanel* m_choicePage = nullptr;
    wxRadioButton* m_installRadio = nullptr;
    wxRadioButton* m_removeRadio = nullptr;
    wxStaticText* m_choiceHeading = nullptr;
    wxStaticText* m_choiceIntro = nullptr;
    wxStaticText* m_choicePrompt = nullptr;
    wxStaticBoxSizer* m_choiceSizer = nullptr;
    wxPanel* m_removalPage = nullptr;
    wxGauge* m_removalGauge = nullptr;
    wxTextCtrl* m_removalLog = nullptr;
    wxPanel* m_confirmPage = nullptr;
    wxStaticText* m_confirmHeading = nullptr;
    wxStaticText* m_confirmBody = nullptr;
    wxStaticBoxSizer* m_confirmSizer = nullptr;
    wxPanel* m_removedPage = nullptr;
    wxBoxSizer* m_pageSizer = nullptr;
    int m_pageState = 0;
    int m_language = 0;
    // The lines of the installation steps that failed in the last run. With
    // any, the run ends on the not-completed page, which shows them.
    std::vector<wxString> m_failedInstallLines;
    // The same for the removal steps.
    std::vector<wxString> m_failedRemovalLines;

    // Tests read and drive the frame through this one door.
    friend class MainFrameInspector;

    wxDECLARE_EVENT_TABLE();
};

// The folder chooser behind Browse.

#include "wizard_fixture.h"

#include "drive_z.h"

#include <filesystem>

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{
// Notes every chooser that opens and whether it is still open; the native
// chooser is not among the toolkit's top-level windows.
class ChooserWatch : public wxModalDialogHook
{
public:
    ChooserWatch() { Register(); }
    ~ChooserWatch() override { Unregister(); }

    wxDirDialog* open = nullptr;
    int opened = 0;
    int closed = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* chooser = dynamic_cast<wxDirDialog*>(dialog))
        {
            open = chooser;
            ++opened;
        }
        return wxID_NONE;  // let it show
    }

    void Exit(wxDialog* dialog) override
    {
        if (dialog == open)
        {
            open = nullptr;
            ++closed;
        }
    }
};

// What the chooser showed when it opened.
struct ChooserSeen
{
    wxString message;
    wxString folder;
};

#ifdef __WXGTK__
// Until the user accepts, the native chooser tells its folders only
// through GTK.
wxString AskGtk(wxDirDialog* chooser, gchar* (*question)(GtkFileChooser*))
{
    gchar* folder = question(GTK_FILE_CHOOSER(chooser->m_widget));
    const wxString result = wxString::FromUTF8(folder ? folder : "");
    g_free(folder);
    return result;
}
#endif

// The folder the chooser shows.
wxString OpenedFolder(wxDirDialog* chooser)
{
#ifdef __WXGTK__
    return AskGtk(chooser, gtk_file_chooser_get_current_folder);
#else
    return chooser->GetPath();
#endif
}

// The folder the chooser would return if OK were clicked now.
wxString SelectedFolder(wxDirDialog* chooser)
{
#ifdef __WXGTK__
    return AskGtk(chooser, gtk_file_chooser_get_filename);
#else
    return chooser->GetPath();
#endif
}

void Answer(wxDirDialog* chooser, bool ok)
{
#ifdef __WXGTK__
    gtk_dialog_response(GTK_DIALOG(chooser->m_widget),
                        ok ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
#else
    chooser->EndModal(ok ? wxID_OK : wxID_CANCEL);
#endif
}

// Answers the chooser once it is on screen, as a person would: picks the
// folder and clicks OK once it is selected, or clicks Cancel when no folder
// is given. Each move waits for what the chooser shows, never for a set
// time; a chooser that has not got there within kPatience is cancelled and
// the test fails.
class AnswerOnScreen : public wxTimer
{
public:
    AnswerOnScreen(const ChooserWatch& watch, const wxString& folder, ChooserSeen& seen)
        : m_watch(watch), m_folder(folder), m_seen(seen)
    {
        Start(kPoll);
    }

    void Notify() override
    {
        wxDirDialog* chooser = m_watch.open;
        if (m_clock.Time() > kPatience)
        {
            Stop();
            ADD_FAILURE() << "the chooser did not get there within " << kPatience << " ms: "
                          << (chooser ? "open" : "not open") << ", showing \""
                          << (chooser ? SelectedFolder(chooser) : wxString()) << "\"";
            if (chooser)
                Answer(chooser, false);
            return;
        }
        if (!chooser || !chooser->IsShown())
            return;
        if (m_seen.folder.empty())
        {
            // The native chooser loads its folder after it appears.
            m_seen.message = chooser->GetMessage();
            m_seen.folder = OpenedFolder(chooser);
            return;
        }
        if (m_folder.empty())
        {
            Stop();
            Answer(chooser, false);
            return;
        }
        if (SelectedFolder(chooser) == m_folder)
        {
            Stop();
            Answer(chooser, true);
            return;
        }
        // A pick made while the chooser still loads a folder can be lost,
        // so it is made again until the selection lands. Once the chooser
        // shows the pick's parent folder, a pick no longer reloads it.
#ifdef __WXGTK__
        gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser->m_widget),
                                         m_folder.utf8_str());
#else
        chooser->SetPath(m_folder);
#endif
    }

private:
    static constexpr int kPoll = 50;           // ms
    static constexpr long kPatience = 60000;  // ms, for a loaded machine

    const ChooserWatch& m_watch;
    wxString m_folder;
    ChooserSeen& m_seen;
    wxStopWatch m_clock;
};
}

TEST_F(WizardTest, BrowseOkReplacesTheFieldWithTheChosenFolder)
{
    GoToOptionsPage();
    const std::filesystem::path chosen = home.driveC() / "Tools" / "Meetsoftware";
    std::filesystem::create_directories(chosen);
    const wxString preset = wxString::FromUTF8(home.programFiles().string());
    ChooserWatch watch;

    ChooserSeen first;
    {
        AnswerOnScreen person(watch, wxString::FromUTF8(chosen.string()), first);
        Click(ui->browseButton());
    }
    EXPECT_EQ(first.message, "Choose a directory");
    EXPECT_EQ(first.folder, preset);
    EXPECT_EQ(ui->folderText()->GetValue(), "c:\\Tools\\Meetsoftware");
    EXPECT_EQ(ui->pageState(), StateOptions);

    // The next Browse opens at the preset again, not at the last choice;
    // a folder outside the wine drive c: is named on z:.
    const std::filesystem::path outside = home.root / "elsewhere";
    std::filesystem::create_directories(outside);
    ChooserSeen second;
    {
        AnswerOnScreen person(watch, wxString::FromUTF8(outside.string()), second);
        Click(ui->browseButton());
    }
    EXPECT_EQ(second.folder, preset);
    EXPECT_EQ(ui->folderText()->GetValue(), wxString::FromUTF8(OnDriveZ(outside.string())));

    EXPECT_EQ(watch.opened, 2);
    EXPECT_EQ(watch.closed, 2);
}

TEST_F(WizardTest, BrowseCancelLeavesTheField)
{
    GoToOptionsPage();
    ChooserWatch watch;
    for (int i = 0; i < 3; ++i)
    {
        ChooserSeen seen;
        {
            AnswerOnScreen person(watch, wxEmptyString, seen);
            Click(ui->browseButton());
        }
        EXPECT_EQ(seen.message, "Choose a directory");
        EXPECT_EQ(seen.folder, wxString::FromUTF8(home.programFiles().string()));
    }
    EXPECT_EQ(ui->folderText()->GetValue(), "c:\\Program Files");
    EXPECT_EQ(watch.opened, 3);
    EXPECT_EQ(watch.closed, 3);
}

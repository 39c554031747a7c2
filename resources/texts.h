#pragma once

// Text rows of the wizard. Each row holds one text per language column:
// 0 Dutch, 1 English, 2 the third column (Frisian, "???" or empty).
// TextLicence carries two more placeholder columns.
constexpr int kLanguageColumns = 3;
constexpr int kLicenceColumns = 5;

using TextRow = const char* const[kLanguageColumns];

// Window, buttons and closing texts of the logs.
extern TextRow TextTitle;
extern TextRow TextMakerLabel;
extern TextRow TextPrevious;
extern TextRow TextNext;
extern TextRow TextCancel;
extern TextRow TextInstallButton;
extern TextRow TextFinish;
extern TextRow TextInstallationFinished;
extern TextRow TextRemovalCompleted;
extern TextRow TextDutchLabel;
extern TextRow TextEnglishLabel;

// Choice, product and removal-confirmation pages.
extern TextRow TextChoiceHeading;
extern TextRow TextInstallChoice;
extern TextRow TextRemoveChoice;
extern TextRow TextChoiceIntro;
extern TextRow TextChoicePrompt;
extern TextRow TextProductHeading;
extern TextRow TextProductDescription;
extern TextRow TextProductContinue;
extern TextRow TextConfirmHeading;
extern TextRow TextConfirmBody;

// Licence and options pages.
extern TextRow TextLicenceHeading;
extern TextRow TextLicenceIntro;
extern const char* const TextLicence[kLicenceColumns];
extern TextRow TextLicenceAccept;
extern TextRow TextLicenceHint;
extern TextRow TextOptionsHeading;
extern TextRow TextDesktopShortcut;
extern TextRow TextStartMenuShortcut;
extern TextRow TextOptionsBody;

// Progress pages.
extern TextRow TextInstallProgressHeading;
extern TextRow TextInstallProgressBody;
extern TextRow TextProgress;
extern TextRow TextRemovalProgressHeading;
extern TextRow TextRemovalProgressBody;
extern TextRow TextRemovalProgressContinue;

// Finish pages.
extern TextRow TextInstalledHeading;
extern TextRow TextInstalledBody;
extern TextRow TextInstalledFreeware;
extern TextRow TextInstalledClose;
extern TextRow TextNotCompletedHeading;
extern TextRow TextNotCompletedBody;
extern TextRow TextNotCompletedClose;
extern TextRow TextRemovalNotCompletedHeading;
extern TextRow TextRemovalNotCompletedBody;
extern TextRow TextRemovedHeading;
extern TextRow TextRemovedBody;
extern TextRow TextRemovedClose;

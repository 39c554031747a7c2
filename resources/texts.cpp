/*
 * Defines the wizard's text rows declared in texts.h, each an array of three strings that
 * MainFrame::Text indexes with the current language column. The language index is only ever 0 or
 * 1, so third-column entries are never displayed. Strings in the anonymous namespace are shared by
 * several rows, so related pages show the identical heading. The two licence bodies are pulled in
 * by the preprocessor from .inc files.
 */
#include "texts.h"

// Rows in the order the wizard reads them: Dutch, English, third column.

namespace
{
// The same string fills all three columns of TextMakerLabel, so the button-bar label reads alike
// whatever the language index.
const char kMaker[] = "D.Vandrel Hardware/Software Engineering\nwww.dvandrel.nl";
// These headings are reused by the product, progress and finish pages, so a change here shows on
// each of them at once.
const char kInstallSoftwareNl[] = "Installatie software.";
const char kInstallSoftwareEn[] = "Install software.";
const char kRemoveSoftwareNl[] = "Verwijderen software.";
const char kRemoveSoftwareEn[] = "Remove software.";
const char kRemoveSoftwareFy[] = "Ferwiderje software.";
const char kInstallSoftwareFy[] = "Ynstallaasje software.";
// Dutch column of both TextNotCompletedClose and TextRemovedClose.
const char kCloseNl[] = "Druk \"Beeindigen\" om af te sluiten";

// The included file must expand to string literal content only; the semicolon on the following
// line ends the definition, so the file itself must not end with one.
const char kLicenceNl[] =
#include "licence_nl.inc"
    ;
// Same rule as the Dutch licence include above.
const char kLicenceEn[] =
#include "licence_en.inc"
    ;
}

// Window, buttons and closing texts of the logs.
TextRow TextTitle = {"Installatie, deinstallatie QELVARO (1.0.2)", "Install, uninstall QELVARO (1.0.2)", "Installaasje, deinstallaasje QELVARO (1.0.2)"};
// UpdateButtonTexts relabels the maker label from this row after a language switch.
TextRow TextMakerLabel = {kMaker, kMaker, kMaker};
TextRow TextPrevious = {"Vorige", "Previous", "Foarige"};
// Next starts with this label, but HoldToWidestLabel gives Next a minimum width fitting the widest
// of TextNext, TextInstallButton and TextFinish in columns 0 and 1. A longer text in any of these
// rows widens the button rather than squeezing the maker label.
TextRow TextNext = {"Volgende", "Next", "Folgende"};
TextRow TextCancel = {"Afbreken", "Cancel", "Oubrekke"};
TextRow TextInstallButton = {"Installeren", "Install", "Ynstallearje"};
TextRow TextFinish = {"Beeindigen", "Finish", "Beeindigje"};
// The leading and trailing CRLF pairs make this closing line stand apart from the log lines around
// it.
TextRow TextInstallationFinished = {"\r\n Installatie gereed !\r\n", "\r\n Installation finished !\r\n", ""};
TextRow TextRemovalCompleted = {"\r\n Verwijdering voltooid !\r\n", "\r\n Removal completed !\r\n", ""};
// UpdateProductPageTexts applies this row and the next only when a language label exists, and no
// page creates one.
TextRow TextDutchLabel = {"Nederlands", "Dutch", "Hollansk"};
TextRow TextEnglishLabel = {"Engels", "English", "Ingelsk"};

// Choice, product and removal-confirmation pages.
TextRow TextChoiceHeading = {"Installatie, verwijderen QELVARO (1.0.2)", "Install, uninstall QELVARO (1.0.2)", "Installaasje, ferwiderje QELVARO (1.0.2)"};
// Third-column entries here are never shown, because the language index never reaches 2.
TextRow TextInstallChoice = {"Installeren", "Install", "???"};
TextRow TextRemoveChoice = {"Deinstalleren", "Uninstall", "???"};
TextRow TextChoiceIntro = {"Met dit programma installeert of verwijdert U QELVARO (1.0.2). Het wordt aanbevolen om andere programma's te sluiten.", "This program will guide you through the installation or removal of QELVARO (1.0.2). It is recommended that you close all other applications before starting setup.", ""};
TextRow TextChoicePrompt = {"Maak Uw keuze en druk op \"Volgende\" om door te gaan.", "Please make your choice and click \"Next\" to continue.", ""};
// The heading of the product page, refreshed by UpdateProductPageTexts together with the two rows
// below it.
TextRow TextProductHeading = {kInstallSoftwareNl, kInstallSoftwareEn, "Installaasje software."};
TextRow TextProductDescription = {"Met dit programma kan de QELVARO 2-assige hellingmeter (met 2 digitale uitgangen, RS232 poort) worden geconfigureerd, gecalibreerd en getest.", "", ""};
TextRow TextProductContinue = {"Druk op \"Volgende\" om door te gaan met installatie.", "Click \"Next\" to continue with install.", ""};
// Holds the same three pointers as TextRemovalProgressHeading and TextRemovedHeading.
TextRow TextConfirmHeading = {kRemoveSoftwareNl, kRemoveSoftwareEn, kRemoveSoftwareFy};
TextRow TextConfirmBody = {"Door op \"Volgende\" te drukken verwijdert U QELVARO (1.0.2) van deze computer.", "By clicking \"Next\" you will remove QELVARO (1.0.2) from this computer.", ""};

// Licence and options pages.
TextRow TextLicenceHeading = {"Licentie overeenkomst.", "License agreement.", "Lisensje oerienkomst"};
TextRow TextLicenceIntro = {"Lees de Freeware Licentie Overeenkomst voordat U begint met de installatie.", "Please review the Freeware License Agreement before installing.", ""};
// Unlike a TextRow, this array has kLicenceColumns (5) entries. The language index, 0 or 1, only
// ever reaches the first two.
const char* const TextLicence[kLicenceColumns] = {kLicenceNl, kLicenceEn, "french text", "german text", "italian text"};
TextRow TextLicenceAccept = {"Ik accepteer de voorwaarden in bovenstaande overeenkomst", "I accept the terms in the Freeware License Agreement", ""};
TextRow TextLicenceHint = {"U moet de overeenkomst accepteren om door te kunnen gaan met de installatie. Druk op \"Volgende\" om door te gaan", "If you accept the terms of the agreement, click the check box below. You must accept the agreement to install. Click \"Next\" to continue.", ""};
TextRow TextOptionsHeading = {"Installatie opties.", "Install options.", ""};
TextRow TextDesktopShortcut = {"Snelkoppeling naar bureaublad", "Shortcut to desktop", "???"};
TextRow TextStartMenuShortcut = {"Snelkoppeling naar Start Menu", "Shortcut to Start Menu", "???"};
TextRow TextOptionsBody = {"QELVARO (1.0.2) staat op het punt te worden geinstalleerd in bovenstaande folder. Druk op \"Installeren\" om door te gaan", "QELVARO (1.0.2) is about te be installed in the folder above. Click \"Next\" to continue.", ""};

// Progress pages.
TextRow TextInstallProgressHeading = {kInstallSoftwareNl, kInstallSoftwareEn, kInstallSoftwareFy};
TextRow TextInstallProgressBody = {"QELVARO (1.0.2) wordt nu op Uw computer geinstalleerd.", "QELVARO (1.0.2) will now be installed on your computer.", ""};
// Label beside the progress gauges.
TextRow TextProgress = {"Voortgang", "Progres", "Foarutgong"};
TextRow TextRemovalProgressHeading = {kRemoveSoftwareNl, kRemoveSoftwareEn, kRemoveSoftwareFy};
TextRow TextRemovalProgressBody = {"QELVARO (1.0.2) wordt nu verwijdert van Uw computer.", "QELVARO (1.0.2) will now be removed from your computer.", ""};
TextRow TextRemovalProgressContinue = {"Druk op \"Volgende\" om door te gaan.", "Click \"Next\" to continue.", ""};

// Finish pages.
TextRow TextInstalledHeading = {kInstallSoftwareNl, kInstallSoftwareEn, kInstallSoftwareFy};
TextRow TextInstalledBody = {"QELVARO (1.0.2) is geinstalleerd op Uw computer.", "QELVARO (1.0.2) has been installed on your computer.", ""};
// The embedded CRLF pairs break the text into paragraphs inside its label.
TextRow TextInstalledFreeware = {"Deze \"freeware\" geeft U een goede indruk van de mogelijkheden van de QELVARO 2-assige hellingmeter.\r\n\r\nVeel succes.", "This \"freeware\" gives you a good impression of the capabilities of the QELVARO 2-axis inclinometer.\r\n\r\nGood luck.", ""};
TextRow TextInstalledClose = {"Druk \"Beeindigen\" om installatie af te sluiten.", "Click \"Finish\" to close installation.", ""};
TextRow TextNotCompletedHeading = {"Installatie niet voltooid.", "Installation QELVARO (1.0.2) not completed.", ""};
TextRow TextNotCompletedBody = {"QELVARO (1.0.2) is niet geinstalleerd op Uw computer.", "QELVARO (1.0.2) has not been installed on your computer.", ""};
TextRow TextNotCompletedClose = {kCloseNl, "Click \"Finish\" to close this wizard.", ""};
// Heading and body shown on the not-completed page after a removal, in place of the installation
// texts above.
TextRow TextRemovalNotCompletedHeading = {"Verwijdering niet voltooid.", "Removal QELVARO (1.0.2) not completed.", ""};
TextRow TextRemovalNotCompletedBody = {"QELVARO (1.0.2) is niet geheel verwijderd van Uw computer.", "QELVARO (1.0.2) has not been completely removed from your computer.", ""};
TextRow TextRemovedHeading = {kRemoveSoftwareNl, kRemoveSoftwareEn, kRemoveSoftwareFy};
TextRow TextRemovedBody = {"QELVARO (1.0.2) is verwijderd van Uw computer.", "QELVARO (1.0.2) has been removed from your computer.", ""};
TextRow TextRemovedClose = {kCloseNl, "Click \"Finish\" to close.", ""};

#pragma once

// The wizard's page states. m_pageState holds one of them as a plain int,
// so a value outside them can be stored and is then ignored by the
// navigation.
enum PageState
{
    StateChoice = 1,
    StateProduct = 2,
    StateRemovalConfirmation = 3,
    StateLicence = 4,
    StateOptions = 5,
    StateInstallProgress = 6,
    StateRemovalProgress = 7,
    StateInstalled = 8,
    StateInstallNotCompleted = 9,
    StateRemoved = 10,
    StateRemovalNotCompleted = 11,  // after a failed removal

    kFirstState = StateChoice,
    kLastState = StateRemovalNotCompleted
};

#pragma once

// The value each removal step sets the removal gauge to; the last one is
// the gauge's range.
enum RemovalStep
{
    RemovalStepProductFiles = 1,
    RemovalStepProductFolder = 2,
    RemovalStepDesktopShortcut = 3,
    RemovalStepStartMenuShortcut = 4,

    kRemovalSteps = RemovalStepStartMenuShortcut
};

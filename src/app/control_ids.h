#pragma once

// Control ids of the wizard. The static event table of MainFrame is keyed
// on these numbers, and tests address the controls by them, so they must
// not change. Ids 10 and 11 are bound in the table but carried by no control.
enum
{
    ID_NEXT = 1,
    ID_CANCEL = 2,
    ID_PREVIOUS = 3,
    ID_ACCEPT = 4,
    ID_BROWSE = 5,
    ID_DESKTOP_SHORTCUT = 6,
    ID_STARTMENU_SHORTCUT = 7,
    ID_DUTCH = 10,
    ID_ENGLISH = 11,
    ID_INSTALL = 12,
    ID_REMOVE = 13
};

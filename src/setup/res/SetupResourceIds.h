// Resource ids of setup.exe, shared by its resource script and the setup
// window's Win32 binding, which loads the pictures by these numbers.
#pragma once

#define IDB_SETUP_BANNER 101
#define IDB_INSTALL_GLYPH 102
#define IDB_CANCEL_GLYPH 103
#define IDI_SETUP_ICON 1

#pragma once
// How the program meets the desktop: its own icon on every window, and Qt's own dialogs and
// buttons (file dialogs, Yes/No) in Korean.
#include <QIcon>

QIcon programIcon();
// Once, after the application object exists. False when Qt's Korean catalogue is missing:
// the standard dialogs then stay in English.
bool installProgramLook();

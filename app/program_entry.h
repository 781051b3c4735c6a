#pragma once
#include <functional>

// The program's start routine. `started` runs once the application object exists, before
// any form: the start-up benchmark watches the way to the main window from there.
int RunProgram(int argc, char* argv[], const std::function<void()>& started = {});
// Creates the forms of the program in their order (data module, main window, ...).
void createProgramForms();

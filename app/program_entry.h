#pragma once
// The program's start routine.
int RunProgram(int argc, char* argv[]);
// Creates the forms of the program in their order (data module, main window, ...).
void createProgramForms();

#pragma once
// The program's start routine.
int RunProgram(int argc, char* argv[]);

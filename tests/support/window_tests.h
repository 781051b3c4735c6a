#pragma once
// What every program of window tests sets up around its tests, on the platform its main chose:
// the application object, the guard of the program's state, standard dialogs answered, sounds
// silent and the feature windows registered. Runs the tests and returns their result.
int runWindowTests(int& argc, char** argv);

// bench_bare_window: the start-up yardstick in a program that links Qt Widgets alone, so
// that it pays none of the libraries the client links.
#include "bare_window.h"

int main(int argc, char* argv[]) { return runBareWindow(argc, argv); }

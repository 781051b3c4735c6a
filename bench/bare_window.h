#pragma once
// The start-up yardstick: a bare main window holding a table of 117 columns, to its first
// painting; the time from VELMOR_BENCH_LAUNCH_NS is printed and the process ends there.
int runBareWindow(int argc, char* argv[]);
// Milliseconds from VELMOR_BENCH_LAUNCH_NS (the launcher's steady clock when it started us).
double msSinceLaunch();

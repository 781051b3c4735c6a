#pragma once
// The start-up yardstick: a bare main window holding a table of 117 columns, to its first
// painting; the time from VELMOR_BENCH_LAUNCH_NS is printed and the process ends there. With
// the argument --idle the window stays, left alone, until the process is ended.
int runBareWindow(int argc, char* argv[]);
// Milliseconds from VELMOR_BENCH_LAUNCH_NS (the launcher's steady clock when it started us).
double msSinceLaunch();

// CPU milliseconds this process has spent so far, every thread counted.
double processCpuMs();
// CPU milliseconds the calling thread has spent so far.
double threadCpuMs();

class QWidget;
// Called at the first painting of a program's main window: prints "main_painted_ms" now and,
// on an X display, "main_on_screen_ms" once X shows the window drawn (the pixels X holds for
// it are no longer all one colour), then ends the process. Elsewhere the painting
// is taken as the frame. With a click target on X, the target is clicked at that moment
// through X, as a hand on the mouse does (through the X server and any window manager), and
// "first_click_answered_ms" is printed when the click reaches it, before the process ends.
void reportFirstFrame(QWidget* window, QWidget* clickTarget = nullptr);
// Called at the first painting of a grid's viewport with rows in it: prints "rows_painted_ms"
// now, "rows_shown" (the grid's rows), "rows_rss_kb" (the process's resident memory then) and
// "rows_cpu_ms" (its CPU so far, and "rows_main_cpu_ms" the calling thread's, the main thread's)
// and, on an X display, "rows_on_screen_ms" once X shows the viewport's top rows drawn (an
// empty viewport is one colour), then ends the process.
void reportRowsOnScreen(QWidget* viewport, int rows);

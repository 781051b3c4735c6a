#pragma once
// Work that shows a box of its own and must not run inside another box's loop, where the one
// box of the program would take the open box's place.
#include <functional>

// Runs run from the event loop once no box is open.
void RunWhenNoBoxOpen(std::function<void()> run);

#pragma once
// The server's bulk work runs below the threads that answer desks' calls. A desk room starting
// at once makes the server build each desk's goods download (megabytes, rows into frames on
// the stream threads) and check each desk's password (a deliberately slow hash), all while the
// desks that already started refresh their boards and save: with that work at the same CPU
// priority as the thread that reads every desk's requests and the readers that answer the
// searches, those waited their turn behind it on a busy machine, a save up to a tenth of a second.
// The scheduler gives a thread ten steps lower about a tenth of the CPU of one at the normal
// priority when both want it, and all of it when nothing else does, so the bulk work still ends
// as soon as the CPU is free and nothing of it starves.
inline constexpr int kBulkNiceSteps = 10;

// Lowers the calling thread's priority by kBulkNiceSteps from the process's (once per thread:
// a pool's thread keeps it for its later jobs, and threads it starts inherit it).
void lowerThreadToBulk();
// The calling thread's nice value (higher runs lower).
int threadNice();

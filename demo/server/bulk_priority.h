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
// The readers that answer desks' searches run a few steps below the server's own thread and
// above the bulk work. Every call of every desk passes the server's thread, a save six times, and
// each waits there for the calls before it: with the readers at its priority, a busy machine gave
// the readers a core as readily as that thread, which waited for one about half as long as it
// worked. Five steps lower a reader gets about a third of the CPU the server's thread gets
// when both want it, and all of it when that thread waits for calls.
inline constexpr int kReaderNiceSteps = 5;
// Lowers the calling thread's priority by steps from the process's, once per thread.
void lowerThreadBelowServer(int steps);
// The calling thread's nice value (higher runs lower).
int threadNice();

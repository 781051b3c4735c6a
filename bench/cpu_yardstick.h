#pragma once
// A fixed piece of work of the kind a day's first board is made of: reply pages of order rows
// copied into fresh memory, parsed where they lie and every row's text walked, a page at a time
// after a short pause. Its CPU milliseconds, beside a figure of CPU taken on a shared machine in
// the same minute, tell how much dearer the same work is at that moment: the load average lags,
// and what the machine's other users do to its caches, memory and cores moves a CPU figure by
// half again.
double cpuYardstickMs();

#pragma once
// Hooks that windows run at fixed points and that have nothing to do in this edition.

// Run by the main window after reading the messenger's socket.
inline void proc_MessengerReadNoop() {}
// Run by the order board after showing the notice window.
inline void proc_NoticeShowNoop() {}

#pragma once
// A full disk for tests: while switched on, every write the server's process makes to its
// database files fails as the system fails it when the disk is full (SQLITE_FULL), and reads
// go on. The switch is the server setting disk_full "Y", read again with the first request after
// any write (server_switches.h).
void installDiskFault();
void setDiskFull(bool full);

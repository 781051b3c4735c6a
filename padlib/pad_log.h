#pragma once
// The library's log: one file a day, "<log folder>yyyymmdd.txt", each line "[hh:nn:ss]" and
// the event, CR LF, in the Korean code page. Written only while the log switch is "Y"; a
// line that cannot be written is dropped, never reported. Until the first connection the
// switch is "Y" and the folder is "ZorvLog/" under the current folder.
#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace zorvpad {

void SetLogFolder(const QString& folder);
QString LogFolder();
void SetLogSwitch(const QByteArray& value);
bool LogEnabled();

// Appends the text and CR LF to the file (created when missing) while the log is on.
void WriteLogLine(const QByteArray& text, const QString& file);
// "[hh:nn:ss]" followed by event, into the day's file.
void WriteLog(const QByteArray& event);
// "[tag]" and, for each value, "[value]": the shape of almost every line.
QByteArray LogItems(std::initializer_list<QByteArray> items);

} // namespace zorvpad

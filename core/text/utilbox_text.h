#pragma once
// Text and date routines that the utility library exports and the program carries as
// its own; both build this one source, so they cannot drift apart.
#include <QString>

// "yyyymmdd" -> "yyyy-mm-dd"; a text of fewer than 8 characters gives "3000-12-31".
QString Date8to10(const QString& date);
// "yyyy-mm-dd" -> "yyyymmdd" (characters 1-4, 6-7, 9-10); fewer than 8 characters give "30001231".
QString Date10to8(const QString& date);
// Every CR LF pair becomes a lone CR.
QString LFReplace(const QString& text);
// Copies of pad in front of (LPAD) or after (RPAD) text until it is width wide; a pad of
// several characters is repeated whole, so the result may overshoot. Widths count CP949
// bytes, the columns the text takes on fixed-pitch output (a Hangul syllable takes two).
QString LPAD(const QString& text, const QString& pad, int width);
QString RPAD(const QString& text, const QString& pad, int width);

#pragma once
// The row colour an order status takes from the board's ten legend colours (VCL colours).
#include <array>
#include <QString>
#include <QtGlobal>

using LegendColours = std::array<qint32, 10>;

// The legend's colours when the INI file names none: 접수 .. 주대.
const LegendColours& defaultLegendColours();
// 1 and 11 접수, 2 배차, 3 완료, 4 강제, 5 문의, 6 대기, 9 취소, 13 픽업, 14 예약; the
// releases and locks (7, 8, 10, 12, 15) blue; any other status white.
qint32 statusRowColour(int status, const LegendColours& legend);
// 접수 and 재접수 rows fade in over 30 minutes: white when new, the legend's 접수 colour once the
// elapsed text (경과시간) reaches 30 minutes or shows hours; the plain colour when the text
// cannot be read.
qint32 fadedAcceptColour(const QString& elapsed, qint32 acceptColour);
// The board row's colour: the faded 접수 colour for statuses 1 and 11, the others by status.
qint32 boardRowColour(int status, const QString& elapsed, const LegendColours& legend);

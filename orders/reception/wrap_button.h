#pragma once
// Push buttons whose captions wrap onto more lines when they are wider than the button, as
// the order window's square side buttons ("상 품 메 뉴", "배달가능동") and its save buttons
// ("접수후복사(&Z)") show theirs. The buttons keep their class and caption; only the drawing
// of the caption changes.
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QAbstractButton;
class QPushButton;

void wrapButtonCaptions(std::initializer_list<QPushButton*> buttons);
bool wrapsCaption(const QAbstractButton* button);

// Where a wrapping caption is drawn: the button less its frame.
QRect captionRect(const QAbstractButton* button);
// The caption as shown: without the mnemonic marks.
QString shownCaption(const QAbstractButton* button);
// The lines the caption is drawn on: wrapped at blanks, or between any two characters when a
// word is wider than the button (Hangul has no blanks to break at); as few lines as the width
// allows, of widths as even as can be, so that no syllable is left alone on the last line
// ("상 품" over "메 뉴", not "상 품 메" over "뉴").
QStringList captionLines(const QAbstractButton* button);

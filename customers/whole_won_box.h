#pragma once
// The amount boxes of the sale screen and its cash dialog take whole won as typed: digits and
// thousands commas, at most kMostWonDigits digits; a minus, a letter or a point is refused.
// The counts of the cash count take digits only. What the program puts in a box is not
// filtered (a withdrawal proposes a negative amount).
class QLineEdit;

constexpr int kMostWonDigits = 10;
constexpr int kMostCountDigits = 5;

void takeWholeWon(QLineEdit* box);
void takeCount(QLineEdit* box);

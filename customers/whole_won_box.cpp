/*
 * Restricts typing in number boxes with validators that the boxes own.
 */
#include "customers/whole_won_box.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void takeWholeWon(QLineEdit* box) {
    // Each repeat takes one digit and the commas before it, so "1,234" uses four of the ten.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(?:,*[0-9]){0,%1},*").arg(kMostWonDigits)), box));
}

void takeCount(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMostCountDigits)), box));
}

#pragma once
// The rider's photo fetched and shown, as the editor, the card and the rating windows show it.
#include <QString>

class QLabel;

// Whatever the fetch brought, the label shows the received picture or the default one.
void ShowRiderPhoto(const QString& riderCode, QLabel* picture);

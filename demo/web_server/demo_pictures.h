#pragma once
// The demo organisation's pictures, drawn at first start so the demo ships no picture files.
#include <QString>
#include <QStringList>

// Codes that get a picture (riders, stores, goods barcodes).
extern const QStringList kDemoRiderCodes;
extern const QStringList kDemoStoreCodes;
extern const QStringList kDemoGoodsCodes;

// Draws every missing demo picture below root; false when one could not be written.
bool ensureDemoPictures(const QString& root);

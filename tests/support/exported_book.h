#pragma once
// A grid's export as the user makes it: the button pressed, the save dialog answered with a
// file, and the file read back as xlrd reads it. The test target compiles
// tests/core/xls_reader.cpp.
#include "tests/core/xls_reader.h"
#include "tests/support/save_dialog_answer.h"

#include <QAbstractButton>

struct ExportedBook {
    QString offered;       // the name the save dialog offered
    QJsonObject reading;   // see readXlsWorkbook; readFaults tells whether the file is sound
    QJsonObject sheet() const { return reading[QStringLiteral("sheets")][0].toObject(); }
};

inline ExportedBook exportTo(QAbstractButton* button, const QString& file) {
    ExportedBook book;
    {
        const SaveDialogAnswer save(file);
        button->click();
        book.offered = save.offered();
    }
    book.reading = readXlsWorkbook(file);
    return book;
}

#pragma once
// INI reads and writes by path that never create a missing file.
#include "core/session/velmor_error.h"
#include <QString>

class IniColorError : public VelmorError {
public:
    explicit IniColorError(const QString& colour)
        : VelmorError(QStringLiteral("'%1' is not a colour").arg(colour)), text(colour) {}
    QString text;
};

// The VCL colour the key names ("clRed", "$000000FF", "255"), the default text's colour
// when the key is missing, clWindow when the file does not exist; throws IniColorError
// when the text names no colour.
qint32 ReadIniColor(const QString& iniPath, const QString& section, const QString& key,
                    const QString& defaultText);
// Writes the value and answers true when the file exists; false, nothing written, otherwise.
bool WriteIniValue(const QString& iniPath, const QString& section, const QString& key, const QString& value);

#pragma once
// The one base of what this program throws, so a handler of std::exception sees all of it
// and its message.
#include <QString>
#include <stdexcept>

class VelmorError : public std::runtime_error {
public:
    explicit VelmorError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

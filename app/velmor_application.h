#pragma once
// The program's application object: no exception may leave an event handler in Qt, so
// every event the program delivers passes the program-wide handler of stray exceptions.
#include "core/session/velmor_error.h"
#include <QApplication>
#include <exception>

// What the handler was given: the name of the exception's class and its message.
struct StrayException {
    QString className;
    QString message;
};

// Thrown where input does not fit the field it was typed into (the handler shows
// the input-format notice instead of logging).
class InputFormatError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

// The handler: the input-format notice for an InputFormatError, otherwise one line to the
// daily log and the cursor back to normal; a failure inside it is swallowed.
void proc_AppException(const StrayException& error, bool inputFormat);

class VelmorApplication : public QApplication {
    Q_OBJECT
public:
    VelmorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

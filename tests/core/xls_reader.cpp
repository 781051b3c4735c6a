/*
 * Runs a Python script in a child process and returns the JSON object from its standard output, so
 * that tests can compare what another reader finds in a written file. The two readers just build
 * an argument list and share one helper, which records a test failure on a bad exit or bad JSON
 * but still returns an object. A last function joins a reading's faults into one string.
 */
#include "tests/core/xls_reader.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QJsonObject runReader(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VELMOR_PYTHON3), QStringList{QStringLiteral(VELMOR_XLS_READER)} + arguments);
    // Waits up to 300000 ms, five minutes; a timeout fails the check below just as a crash or a
    // nonzero exit code does.
    const bool finished = process.waitForFinished(300000);
    const QByteArray errors = process.readAllStandardError();
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << "xls_reader.py " << arguments.join(QLatin1Char(' ')).toStdString()
        << " failed: " << errors.toStdString();
    QJsonParseError parseError;
    // Unparsable output gives a null document, whose object() is empty, so the caller goes on with
    // an empty reading after the recorded failure.
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &parseError);
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    return doc.object();
}

} // namespace

QJsonObject readXlsWorkbook(const QString& path, bool formats) {
    QStringList arguments{QStringLiteral("workbook"), path};
    if (formats)
        arguments << QStringLiteral("--formats");
    return runReader(arguments);
}

QJsonObject readCompoundStream(const QString& path, const QString& streamName) {
    return runReader({QStringLiteral("stream"), path, streamName});
}

QString readFaults(const QJsonObject& reading) {
    QStringList faults;
    for (const QJsonValue& p : reading.value(QStringLiteral("problems")).toArray())
        faults << p.toString();
    faults << reading.value(QStringLiteral("warnings")).toString();
    // Empty entries would leave stray newlines; without them a reading with no faults joins to an
    // empty string, which tests compare with QString().
    faults.removeAll(QString());
    return faults.join(QLatin1Char('\n'));
}

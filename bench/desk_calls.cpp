#include "desk_calls.h"

#include "core/link/envelope.h"
#include "orders/board/order_search.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kSep = QStringLiteral("\u2502");
const QChar kTab = QLatin1Char('\t');

// Each mark and the desk's word it stands for.
QList<std::pair<QString, QString>> marksOf(const DeskWords& w) {
    return {{QStringLiteral("{user}"), w.user},     {QStringLiteral("{password}"), w.password},
            {QStringLiteral("{day}"), w.day},       {QStringLiteral("{nextDay}"), w.nextDay},
            {QStringLiteral("{stamp}"), w.stamp}};
}

} // namespace

QString DeskCall::line() const {
    return QStringList{phase, frameCode, proc, QString::number(placeholders), QString::number(paging), value}.join(kTab);
}

QString deskCallsPath() { return QStringLiteral(VELMOR_BENCH_SOURCE_DIR "/desk_calls.txt"); }

QList<DeskCall> readDeskCalls(const QString& path, QString* failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (failure)
            *failure = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QList<DeskCall> calls;
    int lineNo = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(kTab);
        bool placeholdersOk = false, pagingOk = false;
        DeskCall c{f.value(0), f.value(1), f.value(2), f.value(3).toInt(&placeholdersOk), f.value(4).toInt(&pagingOk),
                   f.value(5)};
        if (f.size() != 6 || !placeholdersOk || !pagingOk) {
            if (failure)
                *failure = QStringLiteral("%1:%2: not a call").arg(path).arg(lineNo);
            return {};
        }
        calls.append(c);
    }
    return calls;
}

DeskCall markedDeskCall(const QString& phase, const QString& frameCode, const QString& proc, int placeholders,
                        int paging, const QStringList& values, const DeskWords& words) {
    QString value;
    for (const QString& field : values) {
        QString marked = field;
        for (const auto& [mark, word] : marksOf(words))
            if (!word.isEmpty() && field == word)
                marked = mark;
        value += marked + kSep;
    }
    return {phase, frameCode, proc, placeholders, paging, value};
}

QString deskRequest(const DeskCall& call, const DeskWords& words) {
    QStringList fields = call.value.split(kSep);
    for (QString& field : fields)
        for (const auto& [mark, word] : marksOf(words))
            if (field == mark)
                field = word;
    return BuildProcRequest(XmlEscape(fields.join(kSep)), call.paging, call.proc, call.placeholders);
}

QString deskStamp(const QString& returnValue) { return stampOf(returnValue.section(kSep, 0, 0)); }

/*
 * Turns one desk's calls into text that holds for any desk, and that text back into requests.
 * markedDeskCall replaces the desk's own words with marks, DeskCall::line and readDeskCalls write
 * and read the tab-separated form, and deskRequest puts a desk's words in again. DeskWords is the
 * state between calls: deskFirstRow and deskStamp take from replies what the caller must store
 * there before a later call's marks can be filled.
 */
#include "desk_calls.h"

#include "core/link/envelope.h"
#include "core/wire/proc_schema.h"
#include "orders/board/order_search.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace {

const QString kSep = QStringLiteral("\u2502");
const QChar kTab = QLatin1Char('\t');

// loadedRow is read by this procedure's column positions, so it must hold a row of this
// procedure's reply.
const QString kLoadProc = QStringLiteral("SP_CSC_0207_V_20140123");

// Each mark and the desk's word it stands for.
QList<std::pair<QString, QString>> marksOf(const DeskWords& w) {
    return {{QStringLiteral("{user}"), w.user},     {QStringLiteral("{password}"), w.password},
            {QStringLiteral("{day}"), w.day},       {QStringLiteral("{nextDay}"), w.nextDay},
            {QStringLiteral("{stamp}"), w.stamp}};
}

// The loaded order's accept time as the update sends it: its digits.
QString acceptStamp(const DeskWords& w) {
    const ProcSchema& load = procSchema(kLoadProc);
    // "2024-03-10 10:15:30" becomes "20240310101530"; with no row loaded the result is empty.
    QString digits = w.loadedRow.value(load.column(u"acceptTime"));
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digits;
}

// The mark a save's value is kept as, by the input it is sent as; empty when it stays as sent.
QString saveMark(const QString& input, const QString& value, const DeskWords& w) {
    // An empty value would equal an order number not yet known, and its mark would later be filled
    // with a real one.
    if (value.isEmpty())
        return QString();
    if (input == QLatin1String("orderNo") && value == w.orderNo)
        return QStringLiteral("{orderNo}");
    if (input == QLatin1String("status") && value == w.status)
        return QStringLiteral("{status}");
    if (input == QLatin1String("userId") && value == w.user)
        return QStringLiteral("{user}");
    const ProcSchema& load = procSchema(kLoadProc);
    // Tested after the number, status and user, so a value equal to one of those keeps that mark
    // even when the loaded row holds it too.
    if (!w.loadedRow.isEmpty() && load.hasColumn(input) && w.loadedRow.value(load.column(input)) == value)
        return QStringLiteral("{row:") + input + QLatin1Char('}');
    if (input == QLatin1String("acceptTime") && value == acceptStamp(w))
        return QStringLiteral("{acceptStamp}");
    return QString();
}

// The desk's word a save's mark stands for; nullopt for a text that is no such mark.
std::optional<QString> saveWord(const QString& mark, const DeskWords& w) {
    if (mark == QLatin1String("{orderNo}"))
        return w.orderNo;
    if (mark == QLatin1String("{status}"))
        return w.status;
    if (mark == QLatin1String("{acceptStamp}"))
        return acceptStamp(w);
    if (mark.startsWith(QLatin1String("{row:")) && mark.endsWith(QLatin1Char('}'))) {
        const ProcSchema& load = procSchema(kLoadProc);
        // Five characters open the mark and one closes it: "{row:acceptTime}" has 16, so mid(5,
        // 10) gives "acceptTime".
        const QString column = mark.mid(5, mark.size() - 6);
        return load.hasColumn(column) ? w.loadedRow.value(load.column(column)) : QString();
    }
    // Differs from an empty word, which is a valid filling: here deskRequest goes on to the
    // general marks.
    return std::nullopt;
}

} // namespace

bool isSavePhase(const QString& phase) { return phase == kEditSavePhase || phase == kNewSavePhase; }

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
        // A call with an empty value still needs its last tab to make six fields. One bad line
        // discards the calls read before it as well.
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
    // Without a schema, inputs have no names, so a save of an unknown procedure is marked by the
    // general words.
    const ProcSchema* schema = isSavePhase(phase) ? findProcSchema(proc) : nullptr;
    QString value;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& field = values.at(i);
        QString marked = field;
        if (schema) {
            const QString mark = saveMark(schema->inputs.value(i), field, words);
            if (!mark.isEmpty())
                marked = mark;
        } else {
            // The loop runs on after a match, so the last one wins: were user and password the
            // same text, the field would become {password}.
            for (const auto& [mark, word] : marksOf(words))
                if (!word.isEmpty() && field == word)
                    marked = mark;
        }
        value += marked + kSep;
    }
    return {phase, frameCode, proc, placeholders, paging, value};
}

QString deskRequest(const DeskCall& call, const DeskWords& words) {
    QStringList fields = call.value.split(kSep);
    for (QString& field : fields) {
        if (const std::optional<QString> word = saveWord(field, words)) {
            field = *word;
            continue;
        }
        // Only a whole field is replaced. An empty word counts here, so {stamp} is sent as an
        // empty field before the first search.
        for (const auto& [mark, word] : marksOf(words))
            if (field == mark)
                field = word;
    }
    // Escaping follows the filling, so that an ampersand in a desk's word is escaped too. The join
    // restores the trailing separator, which split had turned into a last empty field.
    return BuildProcRequest(XmlEscape(fields.join(kSep)), call.paging, call.proc, call.placeholders);
}

QStringList deskFirstRow(const QByteArray& page) {
    const QByteArray key = "<List Value=\"";
    const qsizetype at = page.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    // A quote inside the value arrives escaped in XML, so the next plain one ends it; unescaping
    // must therefore wait until the value is cut out.
    const qsizetype end = page.indexOf('"', from);
    if (end < 0)
        return {};
    return XmlUnescape(QString::fromUtf8(page.mid(from, end - from))).split(kSep);
}

QString deskStamp(const QString& returnValue) { return stampOf(returnValue.section(kSep, 0, 0)); }

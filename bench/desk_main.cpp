// bench_desk HOST PORT ACCOUNT DAY NEXT_DAY REFRESHES
// One desk of the desk-room benchmark, a process of its own: it connects, says "ready" and
// waits for a line on its standard input, so that every desk of the room starts at one instant;
// then it sends the calls of a logged-in desk's start as the program sends them
// (desk_calls.txt), and REFRESHES times the calls of the board's refresh, the search carrying
// the stamp of the last search's reply as the board's does. Between refreshes it waits 10 ms
// (a room of desks at work, not one desk's countdown), every fifth refresh saves, in turn, a
// new order with its goods line and that order opened again and saved unchanged, each with the
// calls the program's save sends (desk_calls.txt), and its message poll goes out every 20 s as
// the program's does. Each answer is printed as a line: the call's kind (first_search for the
// start's search of the day, start for its other calls, search, refresh for the refresh's other
// calls, poll; edit_save and new_save for a whole save, from its first call to its last), its
// milliseconds and its reply's bytes; a call that failed or was refused prints "failed" and
// ends the desk with status 1.
#include "desk_calls.h"
#include "plain_connection.h"

#include "core/link/request.h"

#include <QCoreApplication>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPause = std::chrono::milliseconds(10);
constexpr auto kPollEvery = std::chrono::seconds(20);
constexpr int kSaveEvery = 5;

QString pageAttribute(const QByteArray& page, const char* element, const char* attribute) {
    const qsizetype at = page.indexOf(QByteArray("<") + element + ' ');
    if (at < 0)
        return QString();
    const QByteArray key = QByteArray(" ") + attribute + "=\"";
    const qsizetype from = page.indexOf(key, at);
    if (from < 0)
        return QString();
    const qsizetype begin = from + key.size();
    return QString::fromUtf8(page.mid(begin, page.indexOf('"', begin) - begin));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fputs("usage: bench_desk HOST PORT ACCOUNT DAY NEXT_DAY REFRESHES\n", stderr);
        return 2;
    }
    QString failure;
    const QList<DeskCall> calls = readDeskCalls(deskCallsPath(), &failure);
    if (calls.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 2;
    }
    DeskWords words{args.at(3), QStringLiteral("demo1234"), args.at(4), args.at(5), QString()};
    const int refreshes = args.at(6).toInt();
    BenchConnection link(args.at(1), quint16(args.at(2).toUInt()));
    if (!link.ok()) {
        std::puts("failed connect");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    QTextStream out(stdout);
    const auto send = [&](const DeskCall& call, const char* kind) {
        QByteArray first;
        const auto begin = Clock::now();
        const bool ok = link.call(deskRequest(call, words), call.frameCode == QLatin1String("C001"), nullptr, &first);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        const QString code = pageAttribute(first, "Return", "Code");
        if (!ok || code != QLatin1String("1")) {
            out << "failed " << kind << ' ' << call.proc << ' ' << code << Qt::endl;
            return false;
        }
        out << kind << ' ' << ms << ' ' << link.lastReplyBytes() << '\n';
        if (call.proc == QLatin1String("SP_CSC_0201_V_20140124"))
            words.stamp = deskStamp(pageAttribute(first, "Return", "Value"));
        return true;
    };
    // A save's calls in their order, timed whole; a new order's number comes from its reply, and
    // an opened order's values from its load.
    const auto save = [&](const QString& phase, const QString& orderNo, const QString& status) {
        words.orderNo = orderNo;
        words.status = status;
        words.loadedRow.clear();
        const auto begin = Clock::now();
        for (const DeskCall& call : calls) {
            if (call.phase != phase)
                continue;
            QByteArray first;
            const bool ok = link.call(deskRequest(call, words), false, nullptr, &first);
            const QString code = pageAttribute(first, "Return", "Code");
            if (!ok || code != QLatin1String("1")) {
                out << "failed " << phase << ' ' << call.proc << ' ' << words.orderNo << ' ' << code << ' '
                    << pageAttribute(first, "Return", "Message") << Qt::endl;
                return false;
            }
            if (call.proc == QLatin1String("SP_CSC_0207_V_20140123"))
                words.loadedRow = deskFirstRow(first);
            if (call.proc == QLatin1String("SP_CSC_0203_V_20140124"))
                words.orderNo = deskFirstRow(first).value(0);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        out << phase << ' ' << ms << ' ' << link.lastReplyBytes() << '\n';
        return true;
    };
    const auto sendPhase = [&](const QString& phase, const char* kind, const char* searchKind) {
        for (const DeskCall& call : calls)
            if (call.phase == phase &&
                !send(call, call.proc == QLatin1String("SP_CSC_0201_V_20140124") ? searchKind : kind))
                return false;
        return true;
    };
    if (!sendPhase(QStringLiteral("start"), "start", "first_search"))
        return 1;
    auto polled = Clock::now();
    for (int n = 0; n < refreshes; ++n) {
        std::this_thread::sleep_for(kPause);
        if (!sendPhase(QStringLiteral("refresh"), "refresh", "search"))
            return 1;
        if (n % kSaveEvery == kSaveEvery - 1) {
            // A new order, then the same order opened again and saved as it stands (accepted).
            const bool edit = n / kSaveEvery % 2 == 1;
            if (!save(edit ? kEditSavePhase : kNewSavePhase, edit ? words.orderNo : QString(), QStringLiteral("1")))
                return 1;
        }
        if (Clock::now() - polled >= kPollEvery) {
            polled = Clock::now();
            if (!sendPhase(QStringLiteral("poll"), "poll", "poll"))
                return 1;
        }
    }
    out << "done" << Qt::endl;
    return 0;
}

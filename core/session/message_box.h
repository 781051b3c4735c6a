#pragma once
// The one way the system speaks to the user. The box itself is shown by a
// presenter the client installs; tests install a responder that answers from a queue.
#include <QString>
#include <functional>

extern bool g_MessageEnabled;
extern int g_GoodsLoading;

// The malformed-reply text of the main window's own requests, which the box treats specially.
inline const QString kMainMalformedReply = QStringLiteral("전문 Error입니다. 다시 조회하여 주십시요.");
inline const QString kMalformedReply = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");

// The categories of the system's boxes: information, error, question.
inline const QString kBoxInfo = QStringLiteral("QMLXI");
inline const QString kBoxError = QStringLiteral("QMLXE");
inline const QString kBoxQuestion = QStringLiteral("QMLXQ");

// 0 for OK, 1 for Cancel, -1 when boxes are switched off.
int ShowMessageBox(const QString& message, const QString& category);

// Shows one box of the given kind ("E", "I", "Q", "W", "R", or "" for LAST) and returns its result.
using BoxPresenter = std::function<int(const QString& message, const QString& kind)>;
void setBoxPresenter(BoxPresenter presenter);

// Plain system questions (the mutex notice, Yes/No questions): true for Yes/OK.
using SystemQuestion = std::function<bool(const QString& title, const QString& message, bool yesNo)>;
void setSystemQuestion(SystemQuestion question);
bool AskSystem(const QString& title, const QString& message, bool yesNo);


// Message boxes, the required-field and digit checks, the catalogue and the clock setting
// of the utility library.
#include "utilbox/utilbox.h"

#include "core/text/codepage.h"
#include "utilbox/box_seam.h"
#include "utilbox/exported_text.h"
#include "utilbox/library_clock.h"
#include "utilbox/message_catalogue.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <optional>

using namespace utilbox;

namespace {

constexpr int kKoreaOffsetSecs = 9 * 3600;
constexpr int kTabPageLevels = 4;

// The box a category's fifth character chooses; nothing for a category that shows none.
std::optional<int32_t> boxTypeOf(const QString& category) {
    switch (category.size() >= 5 ? category.at(4).unicode() : 0) {
    case u'I':
        return kBoxOk | kIconInformation;
    case u'Q':
        return kBoxOkCancel | kIconQuestion;
    case u'W':
        return kBoxOkCancel | kIconWarning;
    case u'E':
        return kBoxOk | kIconError;
    default:
        return std::nullopt;
    }
}

int32_t categoryBox(const QString& message, const QString& category) {
    const auto type = boxTypeOf(category);
    // kAnswerNone here means that no box was shown at all, so the caller cannot take it for a
    // button.
    if (!type)
        return kAnswerNone;
    return showBox(mainWindow(), QStringLiteral("정보[") + category + QLatin1Char(']'), message, *type);
}

// Of the control's parents up to the fourth, the first that is a tab page not on top comes forward.
void bringTabPageForward(QWidget* control) {
    QWidget* level = control;
    for (int i = 0; i < kTabPageLevels; ++i) {
        // The climb moves up before it tests, so the control itself is never taken for a page.
        level = level->parentWidget();
        if (!level)
            return;
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by a
        // stack as its parent and a tab widget as its grandparent.
        auto* stack = qobject_cast<QStackedWidget*>(level->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        // A page already on top does not end the climb, so an outer tab widget within the four
        // levels can still be switched. At most one switch is made per call.
        if (tabs && tabs->currentWidget() != level) {
            tabs->setCurrentWidget(level);
            return;
        }
    }
}

// The box comes first and blocks until it is answered. The page is brought forward before
// setFocus(), since a control on a hidden page cannot take the focus. Returning falseText() lets
// the callers refuse in a single return statement.
const char* refuse(QWidget* control, const QString& message, bool focus = true) {
    categoryBox(message, QStringLiteral("QMMXI"));
    bringTabPageForward(control);
    if (focus)
        control->setFocus();
    return falseText();
}

QString without(QString text, const char* characters) {
    // Each character of the list is removed on its own, not the list as one substring.
    for (const char* c = characters; *c; ++c)
        text.remove(QLatin1Char(*c));
    return text;
}

// No value means that the control is not a text control, which differs from an empty text:
// GNULLCheckMsg goes on to the choice checks only in the first case.
std::optional<QString> editText(QWidget* control) {
    // text() of a masked edit still holds the mask's separators. They are stripped so that an
    // untouched "000-0000" field, which reads "-", counts as empty.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->inputMask().isEmpty() ? edit->text() : without(edit->text(), "-_ ");
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return rich->toPlainText();
    return std::nullopt;
}

// A masked edit is incomplete while its text holds fewer characters than its mask has places.
bool maskIncomplete(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || edit->inputMask().isEmpty())
        return false;
    return without(edit->text(), " ").size() < without(edit->displayText(), "-:").size();
}

bool nothingChosen(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex() < 0;
    // This looks at the current item, not at the selection.
    if (auto* list = qobject_cast<QAbstractItemView*>(control))
        return !list->currentIndex().isValid();
    return false;
}

// A group box of radio buttons stands for a radio group.
std::optional<bool> radioGroupChosen(QWidget* control) {
    // No value means "not a radio group", which also covers a group box without radio buttons.
    // False is kept for a group that has buttons but none checked.
    auto* group = qobject_cast<QGroupBox*>(control);
    if (!group)
        return std::nullopt;
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    if (buttons.isEmpty())
        return std::nullopt;
    for (QRadioButton* b : buttons)
        if (b->isChecked())
            return true;
    return false;
}

// Kept as the text results are, until the next lookup.
QByteArray g_foundKind;
QByteArray g_foundText;

} // namespace

extern "C" {

int32_t TimedMessageBox(QWidget* owner, const char* message, const char* caption, int32_t type,
                        int32_t timeoutMs) {
    // The export takes the message before the caption, but showTimedBox takes the caption first,
    // so the two are swapped here.
    return showTimedBox(owner, argText(caption), argText(message), type, timeoutMs);
}

// Has the shape of a Windows timer callback, but its arguments are ignored: there is one timed box
// state, and this ends whatever box is open in it. The timer in runBox() comes through here too.
void MessageBoxTimerProc(QWidget* /*window*/, uint32_t /*message*/, uintptr_t /*timerId*/,
                         uint32_t /*time*/) {
    endTimedBox();
}

int32_t GMessagebox(const char* message, const char* category) {
    return categoryBox(argText(message), argText(category));
}

// Text controls are decided entirely in the first branch; the other kinds go on to the list and
// radio checks. A null control and a kind that no check knows both pass.
const char* GNULLCheckMsg(QWidget* control, const char* label, const char* /*unused*/) {
    if (!control)
        return trueText();
    const QString name = argText(label);
    if (const auto text = editText(control)) {
        // Emptiness is tested before the mask, so a blank masked field is reported as required and
        // not as badly formed.
        if (trimmedOfControls(*text).isEmpty())
            return refuse(control, name + QStringLiteral(" 는(은) 필수입력입니다"));
        if (maskIncomplete(control))
            return refuse(control, name + QStringLiteral("의 형식을 확인하십시오"));
        return trueText();
    }
    if (nothingChosen(control))
        return refuse(control, name + QStringLiteral("는(은) 필수입력입니다"));
    // Compares an optional with false: no value is not equal to false, so controls that are not
    // radio groups pass. Writing !radioGroupChosen(control) would refuse them instead. The group
    // box itself is not given the focus.
    if (radioGroupChosen(control) == false)
        return refuse(control, name + QStringLiteral("는(은) 필수입력입니다"), false);
    return trueText();
}

int32_t GFindUserMsg(const char* code, const char** kind, const char** text) {
    const auto entry = libraryCatalogue().find(argText(code));
    if (!entry)
        return 0;
    // The globals own the bytes that the caller's pointers refer to, so a successful lookup ends
    // the life of earlier results. A failed one returns before this and leaves both them and the
    // out parameters untouched. Either out parameter may be null.
    g_foundKind = cp949::encode(entry->kind);
    g_foundText = cp949::encode(entry->text);
    if (kind)
        *kind = g_foundKind.constData();
    if (text)
        *text = g_foundText.constData();
    return 1;
}

bool GUserMessageLoading(void) {
    return libraryCatalogue().load();
}

void GUserErrorMsg(const char* extra, const char* code) {
    const CodedBox box = libraryCatalogue().errorBox(argText(extra), argText(code));
    showBox(mainWindow(), box.caption, box.message, kBoxOk | kIconError);
}

int32_t GUserQAMsg(const char* extra, const char* code) {
    const auto box = libraryCatalogue().questionBox(argText(extra), argText(code));
    if (!box) {
        // An unknown question code is itself reported as an error, with the code as the extra
        // text. The answer 0 is neither Yes (6) nor No (7).
        GUserErrorMsg(code, "CMMXE0101");
        return kAnswerNone;
    }
    return showBox(mainWindow(), box->caption, box->message, kBoxYesNo | kIconQuestion);
}

const char* NumericCheck(const char* label, const char* value) {
    // Only ASCII 0 to 9 pass, so a sign, a decimal point or a space is refused. An empty value has
    // nothing to refuse and passes. The first bad character ends the check, so there is at most
    // one box.
    for (QChar c : argText(value)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            categoryBox(argText(label) + QStringLiteral("은(는) 숫자로 입력하십시오."),
                        QStringLiteral("RVMXI"));
            return falseText();
        }
    }
    return trueText();
}

void SetDateTime(const char* serverTime) {
    const QString t = argText(serverTime);
    if (t.isEmpty())
        return;
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    // Read as universal time so that no daylight-saving gap of this machine's zone can move it.
    QDateTime korea;
    // The first eight digits are the date and the last six the time: 083000 on the first of a
    // month becomes 233000 on the day before once the nine hours are taken off below.
    if (fourteenDigits.match(t).hasMatch())
        korea = QDateTime(QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd")),
                          QTime::fromString(t.mid(8), QStringLiteral("HHmmss")), Qt::UTC);
    // Catches text of the wrong shape, which leaves korea unset, as well as fourteen digits that
    // are no real date, such as month 13.
    if (!korea.isValid()) {
        categoryBox(QStringLiteral("시간세팅 실패(서버시간") + t + QLatin1Char(')'), QStringLiteral("RVXCI"));
        return;
    }
    // The server's time is Korea time; the clock runs in universal time, 9 hours behind it.
    setClockUtc(korea.addSecs(-kKoreaOffsetSecs));
}

} // extern "C"

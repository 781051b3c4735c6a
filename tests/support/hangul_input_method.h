#pragma once
// Hangul typed as a desk types it through ibus with ibus-hangul (2-set keyboard) under Qt: the
// engine composes a syllable key by key and sends the program what the input context sends a
// widget, each to the object that has the keys at that moment:
// - a key that grows the syllable: a preedit event with the syllable so far;
// - a key that starts the next syllable: a commit of the finished one, then a preedit of the
//   new one (a final consonant followed by a vowel moves on into the next syllable);
// - a key the engine does not take (a blank, Enter, Tab, a digit): a commit of the syllable in
//   progress, then the key itself;
// - every key's release, which the engine passes on.
// When the program moves the keys away from a widget while a syllable is composing (any focus
// change but a popup's or a menu bar's, as Qt asks the input context to commit then), the
// context commits the syllable it last showed into the widget losing the keys and resets the
// engine; the engine answers the reset, a moment later, with an empty preedit and a commit of
// the syllable it held, which reach whatever object has the keys by then. The engine starts afresh after it.
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <optional>

namespace hangul_ime {

// Compatibility jamo: the initials, the medials and the finals in Unicode's syllable order.
inline const QString kInitials = QStringLiteral("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ");
inline const QString kMedials = QStringLiteral("ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ");
inline const QString kFinals = QStringLiteral(" ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ");

// Two jamo that one key after the other make one: medials, then finals.
struct Pair {
    QChar first, second, both;
};
inline const Pair kPairs[] = {
    {u'ㅗ', u'ㅏ', u'ㅘ'}, {u'ㅗ', u'ㅐ', u'ㅙ'}, {u'ㅗ', u'ㅣ', u'ㅚ'}, {u'ㅜ', u'ㅓ', u'ㅝ'}, {u'ㅜ', u'ㅔ', u'ㅞ'},
    {u'ㅜ', u'ㅣ', u'ㅟ'}, {u'ㅡ', u'ㅣ', u'ㅢ'}, {u'ㄱ', u'ㅅ', u'ㄳ'}, {u'ㄴ', u'ㅈ', u'ㄵ'}, {u'ㄴ', u'ㅎ', u'ㄶ'},
    {u'ㄹ', u'ㄱ', u'ㄺ'}, {u'ㄹ', u'ㅁ', u'ㄻ'}, {u'ㄹ', u'ㅂ', u'ㄼ'}, {u'ㄹ', u'ㅅ', u'ㄽ'}, {u'ㄹ', u'ㅌ', u'ㄾ'},
    {u'ㄹ', u'ㅍ', u'ㄿ'}, {u'ㄹ', u'ㅎ', u'ㅀ'}, {u'ㅂ', u'ㅅ', u'ㅄ'},
};

inline std::optional<QChar> joined(QChar first, QChar second) {
    for (const Pair& p : kPairs)
        if (p.first == first && p.second == second)
            return p.both;
    return std::nullopt;
}

inline std::optional<Pair> split(QChar both) {
    for (const Pair& p : kPairs)
        if (p.both == both)
            return p;
    return std::nullopt;
}

inline bool isMedial(QChar c) { return kMedials.contains(c); }

// The keys of the 2-set keyboard, as the keyboard's Latin letter: a jamo one key gives.
inline const QString kKeyJamo = QStringLiteral("ㅁㅠㅊㅇㄷㄹㅎㅗㅑㅓㅏㅣㅡㅜㅐㅔㅂㄱㄴㅅㅕㅍㅈㅌㅛㅋ");
inline const QString kShiftedJamo = QStringLiteral("ㅃㄲㄸㅆㅉㅒㅖ");
inline const QString kShiftedKeys = QStringLiteral("QRETWOP");

inline QString keyOf(QChar jamo) {
    const qsizetype plain = kKeyJamo.indexOf(jamo);
    if (plain >= 0)
        return QString(QChar(char16_t(u'a' + plain)));
    const qsizetype shifted = kShiftedJamo.indexOf(jamo);
    return shifted >= 0 ? QString(kShiftedKeys.at(shifted)) : QString();
}

// The jamo, one a key, that type the text; anything else passes as it is.
inline QString jamoKeys(const QString& text) {
    QString keys;
    auto add = [&keys](QChar jamo) {
        if (const auto pair = split(jamo)) {
            keys += pair->first;
            keys += pair->second;
        } else {
            keys += jamo;
        }
    };
    for (const QChar c : text) {
        const int code = c.unicode() - 0xAC00;
        if (code < 0 || code >= 11172) {
            keys += c;
            continue;
        }
        add(kInitials.at(code / (21 * 28)));
        add(kMedials.at(code / 28 % 21));
        if (code % 28)
            add(kFinals.at(code % 28));
    }
    return keys;
}

class Engine : public QObject {
public:
    // combined: the commit and the new preedit in one event, as some input contexts send them.
    explicit Engine(bool combined = false) : combined_(combined) { qApp->installEventFilter(this); }

    // What the engine sends goes to this field instead of wherever the keys are.
    void sendTo(QWidget* field) { target_ = field; }

    // Types the Hangul text (spaces and other characters as plain keys), key by key.
    void type(const QString& text) {
        for (const QChar key : jamoKeys(text))
            press(key);
    }
    // A key the engine passes on (Enter, Tab, an arrow): the syllable is finished first.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        finish();
        QTest::keyClick(focused(), key, modifiers);
    }
    // A key the engine passes on while its commit of the syllable is still on the way: the
    // preedit goes, the key reaches the program (which may move the keys on), and the commit
    // comes after it, to whatever has the keys by then. The program may see the key first when
    // the engine answers the key's release before its commit arrives.
    void pressKeyBeforeCommit(Qt::Key key) {
        const QString done = syllable();
        clear();
        send(receiver(), QString(), QString());
        QTest::keyClick(focused(), key);
        if (!done.isEmpty())
            send(receiver(), done, QString());
    }
    // The syllable composing is committed, as the next key the engine passes on commits it.
    void finish() {
        const QString done = syllable();
        clear();
        if (!done.isEmpty())
            send(receiver(), done, QString());
    }
    // The syllable composing now, as the engine shows it.
    QString composing() const { return syllable(); }
    // The focus changes that made the context commit in the middle of a syllable.
    int interruptions() const { return interruptions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusAboutToChange || watched != composingIn_ || shown_.isEmpty())
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || !widget ||
            !widget->testAttribute(Qt::WA_InputMethodEnabled))
            return false;
        ++interruptions_;
        // The context's commit of what it showed, then the engine's answer to the reset.
        send(watched, shown_, QString());
        const QString held = syllable();
        clear();
        shown_.clear();
        // ibus-hangul clears its preedit before it commits what it held.
        QMetaObject::invokeMethod(
            this,
            [held] {
                for (const QString& commit : {QString(), held}) {
                    QInputMethodEvent event;
                    event.setCommitString(commit);
                    if (QObject* to = qApp->focusObject())
                        QApplication::sendEvent(to, &event);
                }
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* focused() const { return target_ ? target_.data() : QApplication::focusWidget(); }
    QObject* receiver() const { return target_ ? static_cast<QObject*>(target_.data()) : qApp->focusObject(); }

    QString syllable() const {
        if (initial_.isNull() && medial_.isNull())
            return QString();
        if (medial_.isNull())
            return QString(initial_);
        if (initial_.isNull())
            return QString(medial_);
        const int code = (int(kInitials.indexOf(initial_)) * 21 + int(kMedials.indexOf(medial_))) * 28 +
                         int(final_.isNull() ? 0 : kFinals.indexOf(final_));
        return QString(QChar(0xAC00 + code));
    }
    void clear() { initial_ = medial_ = final_ = QChar(); }

    void send(QObject* to, const QString& commit, const QString& preedit) {
        if (!to || (commit.isEmpty() && preedit.isEmpty() && shown_.isEmpty()))
            return;
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty()) {
            attributes.append({QInputMethodEvent::TextFormat, 0, int(preedit.size()), QVariant()});
            attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()});
        }
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit);
        composingIn_ = to;
        QApplication::sendEvent(to, &event);
        shown_ = preedit;
    }
    void show(const QString& committed) {
        const QString now = syllable();
        if (committed.isEmpty()) {
            send(receiver(), QString(), now);
        } else if (combined_) {
            send(receiver(), committed, now);
        } else {
            send(receiver(), committed, QString());
            if (!now.isEmpty())
                send(receiver(), QString(), now);
        }
    }
    void release(const QString& letter) {
        if (QWidget* widget = focused()) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_A + (letter.toLower().at(0).unicode() - u'a'),
                         letter.at(0).isUpper() ? Qt::ShiftModifier : Qt::NoModifier, letter);
            QApplication::sendEvent(widget, &up);
        }
    }
    void press(QChar key) {
        const QString letter = keyOf(key);
        if (letter.isEmpty()) {
            // Not a jamo: the engine finishes the syllable and passes the key on.
            finish();
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(key), Qt::NoModifier);
            return;
        }
        QString committed;
        if (isMedial(key)) {
            if (!final_.isNull()) {
                // The final moves on into the next syllable (the second of two finals only).
                const auto pair = split(final_);
                const QChar moving = pair ? pair->second : final_;
                final_ = pair ? pair->first : QChar();
                committed = syllable();
                clear();
                initial_ = moving;
                medial_ = key;
            } else if (!medial_.isNull()) {
                if (const auto both = joined(medial_, key)) {
                    medial_ = *both;
                } else {
                    committed = syllable();
                    clear();
                    medial_ = key;
                }
            } else {
                medial_ = key;
            }
        } else {
            const bool canEnd = !QStringLiteral("ㄸㅃㅉ").contains(key);
            if (!initial_.isNull() && !medial_.isNull() && final_.isNull() && canEnd) {
                final_ = key;
            } else if (!final_.isNull() && joined(final_, key)) {
                final_ = *joined(final_, key);
            } else {
                committed = syllable();
                clear();
                initial_ = key;
            }
        }
        show(committed);
        release(letter);
        QCoreApplication::processEvents();
    }

    bool combined_;
    QPointer<QWidget> target_;
    QChar initial_, medial_, final_;
    QString shown_; // the preedit the context last sent
    QPointer<QObject> composingIn_; // where it went
    int interruptions_ = 0;
};

} // namespace hangul_ime

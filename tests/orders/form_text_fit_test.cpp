// Every caption of the order form, in each service kind's layout and for store users, and of
// its lookup windows fits its control with the Nanum font at the program's default size: a
// label, button or box whose text needs more room than it has is listed with what it needs.
#include "core/session/user_info.h"
#include "orders/reception/tfrm_cash.h"
#include "orders/reception/tfrm_com40.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon014.h"
#include "orders/reception/tfrm_jon015.h"
#include "orders/reception/tfrm_jon016.h"
#include "orders/reception/tfrm_jon017.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/tfrm_jon33.h"
#include "orders/reception/wrap_button.h"
#include "tests/support/order_board.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <memory>

namespace {

// The room a control leaves its text: a box's indicator, a button's frame and icon.
int textRoom(const QWidget* control) {
    const QStyle* style = control->style();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
    const auto* button = static_cast<const QAbstractButton*>(control);
    int room = control->width();
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    else
        room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return QString(label->text()).remove(QLatin1Char('\r'));
    QString text = static_cast<const QAbstractButton*>(control)->text();
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
        QChar(1), QLatin1Char('&'));
}

// The controls of the window, as shown, whose text does not fit.
QStringList misfits(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QAbstractButton*>(control))
            continue;
        const QString text = captionOf(control);
        if (text.trimmed().isEmpty() || !control->isVisibleTo(window) || Qt::mightBeRichText(text))
            continue;
        const QFontMetrics metrics(control->font());
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        if (button && wrapsCaption(button)) {
            const QRect room = captionRect(button);
            const QRect used = metrics.boundingRect(room, captionFlags(button), shownCaption(button));
            if (used.width() > room.width() || used.height() > room.height())
                found.append(QStringLiteral("%1 \"%2\": wraps to %3 x %4 px, has %5 x %6")
                                 .arg(control->objectName(), text)
                                 .arg(used.width())
                                 .arg(used.height())
                                 .arg(room.width())
                                 .arg(room.height()));
            continue;
        }
        const int room = textRoom(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        int need = 0;
        if (label && label->wordWrap()) {
            // Every word fits a line, and the lines fit the height.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                need = qMax(need, metrics.horizontalAdvance(word));
            const int height = metrics.boundingRect(QRect(0, 0, qMax(room, 1), INT_MAX), Qt::TextWordWrap, text).height();
            if (height > label->contentsRect().height())
                found.append(QStringLiteral("%1 \"%2\": %3 px high, has %4")
                                 .arg(control->objectName(), text)
                                 .arg(height)
                                 .arg(label->contentsRect().height()));
        } else {
            for (const QString& line : text.split(QLatin1Char('\n')))
                need = qMax(need, metrics.horizontalAdvance(line));
        }
        if (need > room)
            found.append(QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                             .arg(control->objectName(), text)
                             .arg(need)
                             .arg(room));
    }
    return found;
}

class FormTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
            << "the Nanum fonts are installed with the program";
        saved_ = QApplication::font();
        QFont nanum = saved_;
        nanum.setFamily(QStringLiteral("NanumGothic"));
        QApplication::setFont(nanum);
    }
    void TearDown() override { QApplication::setFont(saved_); }

    // The window shown as the user meets it, checked in each state the step puts it in.
    void check(QWidget& window, const QString& name, const std::function<void()>& state = {}) {
        window.show();
        if (state)
            state();
        QCoreApplication::processEvents();
        const QStringList found = misfits(&window);
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  "
                                     << found.join(QStringLiteral("\n  ")).toStdString();
        window.hide();
    }

private:
    QFont saved_;
};

TEST_F(FormTextFit, TheOrderFormInEachServiceKindAndForStoreUsers) {
    useCounsellor();
    TfrmJON01 window;
    for (QRadioButton* kind : {window.cxRadioButton1, window.cxRadioButton2, window.cxRadioButton3})
        check(window, QStringLiteral("counsellor, ") + kind->text(), [&] {
            kind->setChecked(true);
            window.cxRadioButton1Click(kind);
        });
    g_UserInfo.StoreLevel = QStringLiteral("1");
    for (QRadioButton* kind : {window.cxRadioButton4, window.cxRadioButton5})
        check(window, QStringLiteral("store user, ") + kind->text(), [&] {
            kind->setChecked(true);
            window.cxRadioButton1Click(kind);
        });
}

TEST_F(FormTextFit, TheOrderFormsLookupAndPopupWindows) {
    useCounsellor();
    const std::pair<QString, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {QStringLiteral("TfrmJON011"), [] { return std::make_unique<TfrmJON011>(); }},
        {QStringLiteral("TfrmJON012"), [] { return std::make_unique<TfrmJON012>(); }},
        {QStringLiteral("TfrmJON014"), [] { return std::make_unique<TfrmJON014>(); }},
        {QStringLiteral("TfrmJON015"), [] { return std::make_unique<TfrmJON015>(); }},
        {QStringLiteral("TfrmJON016"), [] { return std::make_unique<TfrmJON016>(); }},
        {QStringLiteral("TfrmJON017"), [] { return std::make_unique<TfrmJON017>(); }},
        {QStringLiteral("TfrmJON019"), [] { return std::make_unique<TfrmJON019>(); }},
        {QStringLiteral("Tfrm_JON30"), [] { return std::make_unique<Tfrm_JON30>(); }},
        {QStringLiteral("Tfrm_Jon32"), [] { return std::make_unique<Tfrm_Jon32>(); }},
        {QStringLiteral("TfrmJON33"), [] { return std::make_unique<TfrmJON33>(); }},
        {QStringLiteral("TfrmCash"), [] { return std::make_unique<TfrmCash>(); }},
        {QStringLiteral("TfrmCom40"), [] { return std::make_unique<TfrmCom40>(); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        check(*window, name);
    }
}

} // namespace

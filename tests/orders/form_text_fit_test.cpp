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
#include "tests/support/acting_user.h"
#include "tests/support/order_board.h"
#include "tests/support/text_fit.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class FormTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.installed()) << "the Nanum fonts are installed with the program";
    }

    // The window shown as the user meets it, checked in each state the step puts it in.
    void check(QWidget& window, const QString& name, const std::function<void()>& state = {}) {
        window.show();
        if (state)
            state();
        QCoreApplication::processEvents();
        const QStringList found = captionMisfits(&window);
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  "
                                     << found.join(QStringLiteral("\n  ")).toStdString();
        window.hide();
    }

    NanumFont font;
};

TEST_F(FormTextFit, TheOrderFormInEachServiceKindAndForStoreUsers) {
    useCounsellor();
    TfrmJON01 window;
    for (QRadioButton* kind : {window.pnlServiceKind->cxRadioButton1, window.pnlServiceKind->cxRadioButton2,
                               window.pnlServiceKind->cxRadioButton3})
        check(window, QStringLiteral("counsellor, ") + kind->text(), [&] {
            kind->setChecked(true);
            window.cxRadioButton1Click(kind);
        });
    changeUser(UserKind::Store);
    for (QRadioButton* kind : {window.pnlServiceKind->cxRadioButton4, window.pnlServiceKind->cxRadioButton5})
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

namespace {

// The edit form's 오더번호 shows a whole order number of the server's sixteen digits, its
// first digit included: in the Nanum font and in the desktop's own sans serif, whose digits
// are wider (the program sets no font; a desk without Nanum showed "61217005840001").
TEST_F(FormTextFit, TheOrderNumberShowsWhole) {
    useCounsellor();
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPointSize(10);
    for (const QFont& face : {QApplication::font(), desktop}) {
        SCOPED_TRACE(face.toString().toStdString());
        const QFont before = QApplication::font();
        QApplication::setFont(face);
        {
            TfrmJON01 window;
            window.show();
            QLineEdit* number = window.pnlOrderInfoView->cxtJoinNum;
            const QString orderNo = QStringLiteral("8261216093000001");
            number->setText(orderNo);
            const int frame = number->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, number);
            const QMargins margins = number->textMargins();
            // QLineEdit keeps two pixels of its own beside the text on each side.
            const int room = number->width() - 2 * frame - margins.left() - margins.right() - 4;
            EXPECT_LE(number->fontMetrics().horizontalAdvance(orderNo), room);
        }
        QApplication::setFont(before);
    }
}

} // namespace

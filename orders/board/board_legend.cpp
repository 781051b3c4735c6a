// The colour legend of the board: ten status labels on a panel the 색상 button shows; a
// double click on a label lets the user pick its colour, which is kept in the INI file.
#include "orders/board/tfrm_jon03.h"

#include "core/settings/ini_routines.h"
#include "core/settings/paths.h"
#include "core/text/vcl_color.h"
#include "core/ui/dialog_seams.h"
#include "core/ui/vcl_color_qt.h"
#include "orders/board/board_model.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

const char* const kLegendCaptions[10] = {"접수", "배차", "완료", "강제", "문의", "대기", "픽업", "예약", "취소", "주대"};

} // namespace

void Tfrm_JON03::setupLegend() {
    pnlColorSet = new QFrame(this);
    pnlColorSet->setObjectName(QStringLiteral("pnlColorSet"));
    pnlColorSet->setFrameShape(QFrame::Box);
    pnlColorSet->setAutoFillBackground(true);
    auto* layout = new QGridLayout(pnlColorSet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < int(lb_Common.size()); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kLegendCaptions[i]), pnlColorSet);
        label->setObjectName(QStringLiteral("lb_Common") + QString::number(i));
        label->setProperty("Tag", i);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(40, 20);
        label->installEventFilter(this);
        layout->addWidget(label, 0, i);
        lb_Common[size_t(i)] = label;
    }
    SpeedButton11 = new QToolButton(pnlColorSet);
    SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
    SpeedButton11->setText(QStringLiteral("닫기"));
    layout->addWidget(SpeedButton11, 0, int(lb_Common.size()));
    pnlColorSet->adjustSize();
    pnlColorSet->move(68, 2);
    pnlColorSet->hide();
    connect(cxBtnColorSet, &QPushButton::clicked, pnlColorSet, [this] {
        pnlColorSet->show();
        pnlColorSet->raise();
    });
    connect(SpeedButton11, &QToolButton::clicked, pnlColorSet, &QWidget::hide);
    paintLegend();
}

void Tfrm_JON03::paintLegend() {
    for (size_t i = 0; i < lb_Common.size(); ++i)
        lb_Common[i]->setStyleSheet(QStringLiteral("background-color: %1; color: black;")
                                        .arg(vclColorToQColor(legendColours[i]).name()));
    boardModel->setLegendColours(legendColours);
}

void Tfrm_JON03::lb_CommonDblClick(QLabel* label) {
    const int tag = label->property("Tag").toInt();
    if (tag < 0 || tag >= int(legendColours.size()))
        return;
    const std::optional<QColor> chosen = ChooseColor(vclColorToQColor(legendColours[size_t(tag)]), this);
    if (!chosen)
        return;
    legendColours[size_t(tag)] = qColorToVcl(*chosen);
    paintLegend();
    WriteIniValue(g_IniPath, QStringLiteral("Status"), QStringLiteral("CB_0") + QString::number(tag),
                  vclColorText(legendColours[size_t(tag)]));
}

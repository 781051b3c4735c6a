/*
 * Keeps the ten status colours of the board, shows them as labels and lets the user change them.
 * The colours start as zeros until readColours loads them from the INI file. Loading and picking
 * both end in paint, which recolours the labels and emits coloursChanged, so listeners get the
 * whole set after either. One index from 0 to 9 ties together a label, its caption, its default,
 * its colour and its INI key.
 */
#include "orders/board/board_legend.h"

#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/settings/ini_routines.h"
#include "core/settings/paths.h"
#include "core/text/vcl_color.h"
#include "core/ui/dialog_seams.h"
#include "core/ui/vcl_color_qt.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

const char* const kLegendCaptions[10] = {"접수", "배차", "완료", "강제", "문의", "대기", "픽업", "예약", "취소", "주대"};
// VCL colour texts hold blue, green, red in that order: $00B5FFFF is red FF, green FF, blue B5, a
// light yellow.
const char* const kLegendDefaults[10] = {"clWhite",   "$00B5FFFF", "$00FFDFDF", "$00CEFFCE", "$00FFFFC1",
                                         "$00A0CFCF", "$00FF8080", "$0093C9FF", "$00DDDDFF", "$0080FF80"};

// The fixed zero gives two digits only for indexes below 10: 9 becomes CB_09.
QString legendKey(size_t index) { return QStringLiteral("CB_0") + QString::number(index); }

} // namespace

qint32 iniColourOr(const QString& section, const QString& key, const QString& fallback) {
    try {
        return ReadIniColor(g_IniPath, section, key, fallback);
    } catch (const IniColorError&) {
        // A fallback that does not read as a colour either ends as 0, which is black.
        return vclColorFromText(fallback).value_or(0);
    }
}

BoardLegend::BoardLegend(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlColorSet"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < int(lb_Common.size()); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kLegendCaptions[i]), this);
        label->setObjectName(QStringLiteral("lb_Common") + QString::number(i));
        // lb_CommonDblClick reads this property back to find the label's colour and key.
        label->setProperty("Tag", i);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(40, 20);
        // QLabel has no double-click signal, so the panel watches its labels' events itself.
        label->installEventFilter(this);
        layout->addWidget(label, 0, i);
        lb_Common[size_t(i)] = label;
    }
    SpeedButton11 = new QToolButton(this);
    SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
    SpeedButton11->setText(QStringLiteral("닫기"));
    layout->addWidget(SpeedButton11, 0, int(lb_Common.size()));
    connect(SpeedButton11, &QToolButton::clicked, this, &QWidget::hide);
    adjustSize();
    hide();
    paint();
}

void BoardLegend::readColours() {
    // Held over the loop so that the ten look-ups share one reading of the file.
    const IniReading reading{IniFile(g_IniPath)};
    for (size_t i = 0; i < legendColours.size(); ++i)
        legendColours[i] = iniColourOr(QStringLiteral("Status"), legendKey(i), QString::fromLatin1(kLegendDefaults[i]));
    paint();
}

void BoardLegend::paint() {
    for (size_t i = 0; i < lb_Common.size(); ++i)
        lb_Common[i]->setStyleSheet(QStringLiteral("background-color: %1; color: black;")
                                        .arg(vclColorToQColor(legendColours[i]).name()));
    emit coloursChanged(legendColours);
}

void BoardLegend::lb_CommonDblClick(QLabel* label) {
    const int tag = label->property("Tag").toInt();
    if (tag < 0 || tag >= int(legendColours.size()))
        return;
    const std::optional<QColor> chosen = ChooseColor(vclColorToQColor(legendColours[size_t(tag)]), this);
    // A cancelled dialog changes neither the colour nor the file.
    if (!chosen)
        return;
    legendColours[size_t(tag)] = qColorToVcl(*chosen);
    paint();
    // Only the picked colour is written; the others keep their keys, or stay unset and go on using
    // their defaults.
    WriteIniValue(g_IniPath, QStringLiteral("Status"), legendKey(size_t(tag)), vclColorText(legendColours[size_t(tag)]));
}

bool BoardLegend::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (QLabel* label : lb_Common)
            if (watched == label) {
                lb_CommonDblClick(label);
                // The double click ends here; other events pass on to QFrame and reach the label
                // as usual.
                return true;
            }
    return QFrame::eventFilter(watched, event);
}

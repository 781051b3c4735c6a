#pragma once
// The colour legend of the board: ten status labels on a panel the 색상 button shows; a
// double click on a label lets the user pick its colour, which is kept in INI section Status
// and paints the board's rows.
#include "core/text/status_colours.h"

#include <QFrame>
#include <array>

class QLabel;
class QToolButton;

// A VCL colour from the INI file, the fallback (itself a VCL colour text) when the key holds
// none that reads.
qint32 iniColourOr(const QString& section, const QString& key, const QString& fallback);

class BoardLegend : public QFrame {
    Q_OBJECT
public:
    explicit BoardLegend(QWidget* parent = nullptr);

    // The ten colours from INI section Status (CB_00 to CB_09), their defaults where unset.
    void readColours();
    void lb_CommonDblClick(QLabel* label);

    std::array<QLabel*, 10> lb_Common{};
    QToolButton* SpeedButton11;
    LegendColours legendColours{};

signals:
    void coloursChanged(const LegendColours& colours);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
};

#pragma once
// Whether the captions of a window fit their controls with the Nanum font at the program's
// default size: a label, button or box whose text needs more room than it has is listed
// with what it needs and what it has.
#include <QFont>
#include <QStringList>

class QWidget;

// The labels, buttons and boxes of the window, as shown, whose text does not fit.
QStringList captionMisfits(const QWidget* window);

// The cells of the window's shown grids (the first rows of each) whose text needs more room
// than their column has. A text column at the widest a list lets it grow may elide its cells
// when the view elides visibly ("…"); every other cell shows its whole text. The footers
// under a grid are labels: captionMisfits() weighs them.
QStringList gridMisfits(const QWidget* window);

// The shown window as it is, then each page of its tab and stacked widgets in turn: the
// misfits of each, named by the page; each widget is left on the page it showed. With grids,
// the grids' misfits count too.
enum class FitGrids { No, Yes };
QStringList misfitsOnEveryPage(QWidget& window, FitGrids grids = FitGrids::No);

// The Nanum font on the application while it lives, as the program sets it at start.
class NanumFont {
public:
    NanumFont();
    ~NanumFont();
    NanumFont(const NanumFont&) = delete;
    NanumFont& operator=(const NanumFont&) = delete;
    bool installed() const { return installed_; }

private:
    QFont saved_;
    bool installed_ = false;
};

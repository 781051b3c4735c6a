#pragma once
// What the scanners ask of the store sale screen: its code search panel, which a scan hides
// when it shows. The sale screen of customers/ serves it; devices/ includes only this.
class QWidget;

class SaleScreenPanels {
public:
    virtual ~SaleScreenPanels() = default;
    virtual QWidget* codeSearchPanel() const = 0;   // pnl_CodeSeqrch
};

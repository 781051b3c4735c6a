#pragma once
// The composer's result tabs "조회결과(상세)" and "조회결과(일별)": periods with presets, the
// hours in which results may be asked for, the grids with their footers, and the downloads.
// No procedure of the server gives these rows, so the grids stay empty.
#include <QObject>

class ListGrid;
class QAction;
class TfrmSMS;

class SmsResultPages : public QObject {
    Q_OBJECT
public:
    explicit SmsResultPages(TfrmSMS& window);

    // Showing the detail tab and its "검색": the server time decides whether results are open.
    void btn_detailSearchClick();
    void btn_detailExcelClick();
    void btn_dailyExcelClick();
    // "다운로드" of a summary row: the hidden download grid with that row's captions.
    void downloadRow(int row);
    // The pop-up "엑 셀 다 운": the download button of the tab shown.
    void popupExcel();

    ListGrid* detailGrid() const { return detail_; }
    ListGrid* dailyGrid() const { return daily_; }
    ListGrid* summaryGrid() const { return summary_; }
    ListGrid* downloadGrid() const { return download_; }

private:
    void setupPeriods();
    void setupPopup();

    TfrmSMS& w_;
    ListGrid* detail_ = nullptr;
    ListGrid* daily_ = nullptr;
    ListGrid* summary_ = nullptr;
    ListGrid* download_ = nullptr;
};

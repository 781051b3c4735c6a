#include "customers/sms_result_pages.h"

#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/server_session.h"
#include "core/text/date_text.h"
#include "core/ui/list_grid.h"
#include "customers/sms_periods.h"
#include "customers/sms_preview.h"
#include "customers/tfrm_sms.h"

#include <QAction>
#include <QTableView>

namespace {

const QString kDate8 = QStringLiteral("yyyyMMdd");

ListGridSpec detailSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("No."), 50).count(), ListColumn::text(QStringLiteral("지사명"), 100),
                    ListColumn::text(QStringLiteral("지사코드"), 70),     ListColumn::text(QStringLiteral("날짜"), 120),
                    ListColumn::text(QStringLiteral("전송구분"), 70),     ListColumn::text(QStringLiteral("회신번호"), 100),
                    ListColumn::text(QStringLiteral("수신번호"), 100),    ListColumn::text(QStringLiteral("메세지"), 300),
                    ListColumn::money(QStringLiteral("전송건수"), 70).sum(),
                    ListColumn::money(QStringLiteral("성공건수"), 70).sum(),
                    ListColumn::money(QStringLiteral("실패건수"), 70).sum(),
                    ListColumn::money(QStringLiteral("사용금액"), 80).sum().inUnit(sms::kWonUnit)};
    return spec;
}

// The daily rows, and the download of a summary row's messages, in the two layouts the
// download writes.
QStringList dailyCaptions() {
    return {"No.", "지사명", "지사코드", "날짜", "메세지", "총전송건소", "성공건수", "실패건수", "건당요금", "사용금액"};
}

QStringList messageCaptions() {
    return {"No.", "지사명", "지사코드", "날짜", "전송구분", "회신번호", "수신번호", "메세지", "성공/실패", "건당요금"};
}

ListGridSpec textSpec(const QStringList& captions) {
    ListGridSpec spec;
    for (const QString& caption : captions)
        spec.columns.append(ListColumn::text(caption, 90));
    return spec;
}

ListGridSpec summarySpec() {
    ListGridSpec spec = textSpec({"구분", "전송구분", "", "", ""});
    spec.columns[2] = ListColumn::money(QStringLiteral("전송건수"), 90);
    spec.columns[3] = ListColumn::money(QStringLiteral("사용금액"), 90).inUnit(sms::kWonUnit);
    return spec;
}

QString kindText(int row) {
    return row == 0 ? QStringLiteral("일반") : QStringLiteral("광고");
}

} // namespace

SmsResultPages::SmsResultPages(TfrmSMS& window) : QObject(&window), w_(window) {
    detail_ = new ListGrid(w_.grd_detail, detailSpec(), w_.pnl_detailFooter);
    daily_ = new ListGrid(w_.grd_daily, textSpec(dailyCaptions()));
    summary_ = new ListGrid(w_.grd_dailySum, summarySpec());
    QList<QStringList> sums;
    for (int row = 0; row < 2; ++row)
        sums.append(summary_->model()->makeRecord(
            {QStringLiteral("합계"), kindText(row), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("다운로드")}));
    summary_->model()->setRecords(sums);
    connect(w_.grd_dailySum, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == summary_->model()->column(4))
            downloadRow(index.row());
    });
    w_.ed_priceNormal->setText(QString::number(sms::kOrdinaryPrice));
    w_.ed_priceAd->setText(QString::number(sms::kAdvertisingPrice));
    setupPeriods();
    setupPopup();
    connect(w_.btn_detailSearch, &QPushButton::clicked, this, &SmsResultPages::btn_detailSearchClick);
    connect(w_.btn_detailExcel, &QPushButton::clicked, this, &SmsResultPages::btn_detailExcelClick);
    connect(w_.btn_dailyExcel, &QPushButton::clicked, this, &SmsResultPages::btn_dailyExcelClick);
    connect(w_.cxPageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (w_.cxPageControl1->currentWidget() == w_.tabDetail)
            btn_detailSearchClick();
    });
}

void SmsResultPages::setupPeriods() {
    const QDate today = Clock::now().date();
    w_.dt_detailFrom->setDate(today.addDays(-7));
    w_.dt_detailTo->setDate(today);
    const QDate business = QDate::fromString(BusinessDate(kDate8), kDate8);
    w_.dt_dailyFrom->setDate(business.addDays(-1));
    w_.dt_dailyTo->setDate(business);
    connect(w_.cb_detailPeriod, &QComboBox::activated, this, [this](int preset) {
        const QDate business = QDate::fromString(BusinessDate(kDate8), kDate8);
        const auto [from, to] = sms::periodPreset(business, preset);
        w_.dt_detailFrom->setDate(from);
        w_.dt_detailTo->setDate(to);
    });
    connect(w_.cb_dailyPeriod, &QComboBox::activated, this, [this](int preset) {
        const auto [from, to] = sms::periodPreset(Clock::now().date(), preset);
        w_.dt_dailyFrom->setDate(from);
        w_.dt_dailyTo->setDate(to);
    });
}

void SmsResultPages::setupPopup() {
    for (QTableView* view : {w_.grd_detail, w_.grd_daily, w_.grd_dailySum}) {
        auto* excel = new QAction(QStringLiteral("엑 셀 다 운"), view);
        excel->setObjectName(view->objectName() + QStringLiteral("_excel"));
        connect(excel, &QAction::triggered, this, &SmsResultPages::popupExcel);
        view->addAction(excel);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void SmsResultPages::btn_detailSearchClick() {
    if (!sms::resultsOpenAt(func_sysdate())) {
        ShowMessageBox(QStringLiteral("오후 9시부터 오전 1시 사이에는 SMS전송 결과를 사용할 수 없습니다."), kBoxInfo);
        return;
    }
    detail_->model()->clear();
}

void SmsResultPages::btn_detailExcelClick() {
    detail_->exportXls(QStringLiteral("조회결과상세.xls"));
}

void SmsResultPages::btn_dailyExcelClick() {
    daily_->exportXls(QStringLiteral("조회결과일별.xls"));
}

void SmsResultPages::downloadRow(int row) {
    delete download_;
    download_ = new ListGrid(w_.grd_download, textSpec(row == 1 ? dailyCaptions() : messageCaptions()));
    download_->exportXls(QStringLiteral("SMS전송내역_") + w_.dt_dailyFrom->date().toString(kDate8) +
                         QLatin1Char('-') + w_.dt_dailyTo->date().toString(kDate8) + QStringLiteral(".xls"));
}

void SmsResultPages::popupExcel() {
    if (w_.cxPageControl1->currentWidget() == w_.tabDetail)
        btn_detailExcelClick();
    else if (w_.cxPageControl1->currentWidget() == w_.tabDaily)
        btn_dailyExcelClick();
}

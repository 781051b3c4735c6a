// The rider window's monthly attendance page (기사출근표): one line per rider with every day's
// check-in, check-out, completions and working time, in the whole day and in an hour window,
// and the month's statistics; the reply's rider-days are merged by the attendance sheet.
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/text/number_text.h"
#include "core/ui/list_form_pane.h"
#include "riders/rider_attendance.h"
#include "riders/tfrm_wor.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cmath>

namespace {

// One header row; the day bands and the captions under them make two, so the header is fixed at 2
// x 20 = 40 pixels.
constexpr int kBandHeight = 20;
const QString kNoAttendData = QStringLiteral("기사 수익 정보를 불러오는데 실패하였습니다.\r\n");

// Number cells that may hold one decimal but show none (",0."): the minutes of a day, the
// month's hours.
class WholeNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the shown text is rounded; the model keeps its decimal. A cell of "12.5" shows as 13,
    // since std::round goes away from zero at the half. Text that is no number, an empty cell
    // included, is left to the base class.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        bool ok = false;
        const double v = value.toString().toDouble(&ok);
        return ok ? groupedNumber(qint64(std::round(v))) : QStyledItemDelegate::displayText(value, locale);
    }
};

// The columns are found by position later: four leading ones, eight for each day, then twelve
// totals. A column added or moved here must be matched in attendDayColumn, attendGridValues and
// kAttendGridColumns.
ListGridSpec attendSpec() {
    const auto text = [](const QString& caption, int width) { return ListColumn::text(caption, width); };
    const auto number = [](const QString& caption, int width) { return ListColumn::money(caption, width); };
    const auto oneDecimal = [](const QString& caption, int width) { return ListColumn::rate(caption, width); };
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("No."), 35), text(QStringLiteral("지사명"), 80),
                    text(QStringLiteral("기사사번"), 60), text(QStringLiteral("기사명"), 70)};
    const QString work = QStringLiteral("전체근무시간(분)");
    const QString windowWork = QStringLiteral("시간범위근무시간(분)");
    for (int day = 1; day <= kAttendDays; ++day) {
        const QString band = QStringLiteral("%1일").arg(day);
        // A day's working time comes twice under one caption, first as text and then as a number,
        // and the same goes for the hour window. These eight columns are the offsets that
        // showAttendDays walks through.
        for (ListColumn c : {text(QStringLiteral("출근"), 45), text(QStringLiteral("퇴근"), 45),
                             number(QStringLiteral("전체완료"), 55), text(work, 50), number(work, 50),
                             number(QStringLiteral("시간범위완료"), 75), text(windowWork, 55), number(windowWork, 55)})
            spec.columns.append(c.under(band));
    }
    const QString total = QStringLiteral("합계");
    const QString monthWork = QStringLiteral("월근무시간");
    for (ListColumn c : {number(monthWork, 55), number(monthWork, 45), number(QStringLiteral("월근무일수"), 65),
                         number(QStringLiteral("월완료건수"), 65), oneDecimal(QStringLiteral("일평균근무시간"), 85),
                         oneDecimal(QStringLiteral("일평균완료건수"), 85), oneDecimal(QStringLiteral("시간당완료건수"), 85),
                         number(QStringLiteral("시간범위근무시간"), 95), number(QStringLiteral("시간범위완료건수"), 95),
                         oneDecimal(QStringLiteral("시간범위일평균근무시간"), 125),
                         oneDecimal(QStringLiteral("시간범위일평균완료건"), 115),
                         oneDecimal(QStringLiteral("시간범위시간당완료건수"), 125)})
        spec.columns.append(c.under(total));
    // 기사코드, hidden.
    spec.rawColumns = 1;
    return spec;
}

} // namespace

// The lambdas run at search or export time and read the controls as they stand then, so they hold
// the window itself and not copies of its values.
ListFormSpec Tfrm_WOR::attendListPane() {
    ListFormSpec spec;
    spec.grid = attendSpec();
    const auto month = [this] {
        return attendMonthRange(dtpWorkAttendYYYY->currentText(), dtpWorkAttendMM->currentText());
    };
    // A refused month returns before showAttendDays, so the day columns keep their state. An
    // accepted one sets them for its own length before the reply is read.
    spec.ready = [this, month] {
        const AttendMonthRange range = month();
        if (!range.refusal.isEmpty()) {
            ShowMessageBox(range.refusal, kBoxInfo);
            return false;
        }
        showAttendDays(range.days);
        return true;
    };
    spec.call = listPageCall(QStringLiteral("SP_CSC_0433_V_20140318"), 10, QStringLiteral("worker_attend_list"),
                             kNoAttendData);
    // Selector 3 belongs to this page, as 0 does to the rider list and 1 to the cash ledger. The
    // two dates work the month out again from the same combos that the ready check has accepted.
    spec.call.values = {selectorValue(3, &RiderCodes::hdCode).input(u"hdCode"),
                        selectorValue(3, &RiderCodes::brCode).input(u"brCode"),
                        ListValue::computed([month] { return month().from; }).input(u"startDate"),
                        ListValue::computed([month] { return month().to; }).input(u"endDate"),
                        selectorValue(3, &RiderCodes::status).input(u"statusCode"),
                        ListValue::computed([this] {
                            // The window is built from the positions in the two combos, not their
                            // texts, so the order of attendHourItems matters.
                            return attendWindowText(ComboFromHour->currentIndex(), ComboToHour->currentIndex());
                        }).input(u"hourWindow")};
    // The reply is read as a whole and not row by row, because several reply rows can go into one
    // rider's line. The grid therefore has as many records as the sheet has lines.
    spec.readReply = [](const ProcResult& r) {
        AttendSheet sheet;
        // The statistics follow the last page, or an exception that ended the merging; a
        // page the server refused or that was no reply stops before them.
        bool totals = r.ok;
        // A row that throws ends the merging, but the rows merged before it stay in the sheet and
        // are shown.
        try {
            for (const WireRow row : WireRows(procSchema(u"SP_CSC_0433_V_20140318"), r.rows))
                sheet.merge(row);
        } catch (const std::exception& e) {
            WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
            totals = true;
        }
        if (totals)
            sheet.computeTotals();
        QList<ListRecordValues> records;
        records.reserve(sheet.lines().size());
        // The number is taken before the record is appended, so the first line gets 0 + 1 = 1. The
        // rider code fills the one hidden column.
        for (const AttendLine& line : sheet.lines())
            records.append({attendGridValues(line, int(records.size()) + 1), {line.riderCode}});
        return records;
    };
    // The name is made at export time from the month combos: the texts 2024 and 03 give "2024년 03월
    // 기사출근표.xls".
    spec.excelNameNow = [this] {
        return dtpWorkAttendYYYY->currentText() + QStringLiteral("년 ") + dtpWorkAttendMM->currentText() +
               QStringLiteral("월 기사출근표.xls");
    };
    spec.excelKind = GridViewKind::DBBandedTable;
    spec.excelShownColumnsOnly = true;
    return spec;
}

void Tfrm_WOR::buildAttendPage() {
    attendList_ = new ListFormPane(
        attendListPane(), {.view = cxGridWkAttend, .search = btnWkAttendSearch, .excel = btnWorkAttendExcelSave}, this);
    Q_ASSERT(attendGrid()->model()->columnCount() == kAttendGridColumns);
    // A view does not take ownership of a column delegate, so the view is made its parent. One
    // instance serves all the number columns.
    auto* whole = new WholeNumberDelegate(cxGridWkAttend);
    // The one-decimal averages have another format and keep their decimal.
    for (int c = 0; c < kAttendRiderCodeColumn; ++c)
        if (attendGrid()->model()->formatOf(c) == ListColumn::Format::Money)
            cxGridWkAttend->setItemDelegateForColumn(c, whole);
    QHeaderView* header = cxGridWkAttend->horizontalHeader();
    // A moved section would pull a column out from under its band.
    header->setSectionsMovable(false);
    header->setFixedHeight(2 * kBandHeight);
    ComboFromHour->addItems(attendHourItems());
    ComboToHour->addItems(attendHourItems());
    // The start hours are chosen after the items are added, as an empty combo cannot hold an
    // index.
    ComboFromHour->setCurrentIndex(kAttendFromHourStart);
    ComboToHour->setCurrentIndex(kAttendToHourStart);
}

// Each month has at least 28 days, so only the columns from day 29 on change. With 30 days, day 31
// is hidden and days 29 and 30 are shown again if a shorter month had hidden them.
void Tfrm_WOR::showAttendDays(int days) {
    for (int day = 29; day <= kAttendDays; ++day)
        for (int offset = 0; offset < kAttendDayColumns; ++offset)
            cxGridWkAttend->setColumnHidden(attendDayColumn(day, offset), day > days);
}

void Tfrm_WOR::btnWkAttendSearchClick() { attendList_->runSearch(); }

void Tfrm_WOR::btnWorkAttendExcelSaveClick() { attendList_->exportXls(); }

#pragma once
// The composer's tab "대량파일SMS발송": reads the first three columns of a workbook, lets the
// user say which column holds the sender, the receiving number and the name, removes land
// lines and duplicates, and hands the rows to the composer's recipients.
#include "customers/bulk_sms_rows.h"
#include "customers/spreadsheet_reader.h"

#include <QObject>
#include <QTimer>

class ListGrid;
class QLabel;
class TfrmSMS;

class BulkSmsWizard : public QObject {
    Q_OBJECT
public:
    explicit BulkSmsWizard(TfrmSMS& window);

    // "검색": picks and reads a workbook.
    void btn_fileSearchClick();
    // Starts reading the workbook at the path, as "검색" does after the pick; the rows show
    // when the reading ends.
    void readFile(const QString& path);
    bool reading() const { return read_ != nullptr; }
    // "취소" while a workbook is read: the reading stops and the grid stays empty.
    void cancelRead();
    // "중복제거".
    void btn_dedupeClick();
    // "전송": the rows into the composer's recipients and sender lists.
    void btnSendFileClick();
    // The branch list, filled once when the tab is first shown.
    void fillCashBranches();

    const sms::SheetRows& rows() const { return rows_; }
    int step() const { return step_; }
    void setStep(int step);
    ListGrid* workGrid() const { return work_; }
    ListGrid* cashGrid() const { return cash_; }

private:
    void resetGrid();
    void showReading(bool reading);
    void fileRead(const SpreadsheetTable& table);
    void showRows();
    void fillCombos(int columns);
    void showCount();
    void tick();
    int senderColumn() const;
    int nameColumn() const;
    QList<QLabel*> stepMarks() const;

    TfrmSMS& w_;
    ListGrid* work_ = nullptr;
    ListGrid* cash_ = nullptr;
    SpreadsheetRead* read_ = nullptr;   // the reading under way
    sms::SheetRows rows_;
    // Which cells of the rows as read held numbers; the first 중복제거 reads the telephone
    // columns' number cells as the numbers they were typed as, after which the rows are its own.
    QList<QList<bool>> numberCells_;
    int columns_ = 0;
    int step_ = 0;
    int phase_ = 0;
    bool cashFilled_ = false;
    QTimer stepTimer_;
};

#pragma once
// The keys of what a visible row of the board shows, parsed once when the fill carries its
// order there: the board sorts, counts and colours by them and works out the open orders'
// elapsed times from them without making the row's texts again. And the counts over the shown
// rows, kept as rows come and go.
#include <QtGlobal>
#include <array>

class OrderTexts;

// What the columns of a visible row that read more than the row's fields were worked out
// with when the fill last carried it.
struct ShownWith {
    bool valid = false;
    bool customerNumberWhole = false;
    bool sharedCall = false;
    int timeView = 0;
    bool operator==(const ShownWith&) const = default;
};

struct ShownKeys {
    qint64 takenSeconds = 0;   // 오리지날접수시간
    qint32 cookMinutes = 0;    // 조리시간(분)
    int status = 1;            // its 상태, 1 when no number
    int seqNo = 0;             // its 순번 (what a day's board sorts by) when seqPlain
    bool statusIsNumber = false;
    bool cardDone = false;      // completed and paid by card
    bool lapOpen = false;       // open, with its order times
    bool takenRead = false;     // its order time reads
    bool lapReadable = false;   // its order and cook time read
    bool seqPlain = false;      // its 순번 came as plain digits

    // The keys of a row that shows `shown`: the texts of its 117 columns (asColumns), else a
    // reply row shown with `with`.
    static ShownKeys of(const OrderTexts& shown, bool asColumns, const ShownWith& with);
};

// [1..19] rows per status and [20] completed rows paid by card over the rows shown, and the
// open ones whose times do not read.
class BoardCounts {
public:
    void add(const ShownKeys& keys, int sign);
    void clear();
    const std::array<int, 21>& perStatus() const { return counts_; }
    int unreadableOpen() const { return unreadableOpen_; }

private:
    std::array<int, 21> counts_{};
    int unreadableOpen_ = 0;
};

// The visible view's columns and the reply's fields that the keys and the board's own columns
// are read from.
struct BoardKeyColumns {
    int status, card, taken, accepted, cook, elapsed, goods, orderNo, seq;
    int statusField, cardField, takenField, cookField, seqField;
};
const BoardKeyColumns& boardKeyColumns();

/*
 * Checks the text shown for a branch selection, where the codes choose the form and the names only
 * fill it. Each case pairs a selection built from literals with its expected text, and one loop
 * compares the two.
 */
#include "core/session/branch_selection.h"
#include "core/session/user_info.h"

#include <gtest/gtest.h>

namespace {

struct SelectionCase {
    const char* name;
    TSEL_BRNO selection;
    const char* shown;
};

TSEL_BRNO selection(const char* hdCode, const char* hdName, const char* brCode, const char* brName) {
    TSEL_BRNO s;
    s.HdCode = QString::fromUtf8(hdCode);
    s.HdName = QString::fromUtf8(hdName);
    s.BrCode = QString::fromUtf8(brCode);
    s.BrName = QString::fromUtf8(brName);
    return s;
}

// Both codes give both names, HdCode alone gives the distributor, and no code gives the show-all
// text.
TEST(BranchSelectionText, FollowsWhatTheSelectionNarrows) {
    const SelectionCase cases[] = {
        {"branch row", selection("A0001", "벨모르총판", "B0101", "강남지사"), "[벨모르총판] - [강남지사]"},
        {"distributor row", selection("A0001", "벨모르총판", "", ""), "[벨모르총판]"},
        {"all-branches row", selection("", "", "", ""), "전체보기"},
        // A branch code decides even when the click left the names empty.
        {"branch without names", selection("A0001", "", "B0101", ""), "[] - []"},
    };
    for (const SelectionCase& c : cases)
        EXPECT_EQ(BranchSelectionText(c.selection), QString::fromUtf8(c.shown)) << c.name;
}

} // namespace

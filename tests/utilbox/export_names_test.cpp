// Every routine of the library is exported under its own name.
#include "tests/utilbox/utilbox_library.h"

namespace {

// Looks up each symbol without calling it, so a renamed or dropped export is caught here, while a
// changed signature is not.
TEST(ExportNamesTest, AllFiftyFiveRoutinesAreBoundByName) {
    const char* const names[] = {
        // text, date and conversion
        "Date8to10", "Date10to8", "LFReplace", "LPAD", "RPAD", "StrToQtt", "StrIntoCount", "makedatetime",
        "StrToHex", "HexToChar", "HexToInt", "GetDateTime", "GetBCC", "GetErrCode", "GDeleteChar",
        "GetTextSeperation", "AppendSlash", "GetRoadLength",
        // INI, registry, log, boxes
        "GetIniString", "SetIniString", "GetIniInteger", "SetIniInteger", "GetIniColor", "SetIniColor",
        "GetRegistry", "SetRegistry", "Log", "Log_F", "Log_Cnt", "GetFileSize", "TimedMessageBox",
        "MessageBoxTimerProc", "GMessagebox", "GNULLCheckMsg", "GFindUserMsg", "GUserMessageLoading",
        "GUserErrorMsg", "GUserQAMsg", "NumericCheck", "SetDateTime",
        // windows, grids, network, shortcuts, cipher
        "GetAllWinHandle", "GetAllWindows", "GetAllWindowsProc", "SetWindowsColor", "ExistFrom", "GetColNum",
        "SortGrid", "GetIP", "GetAdaptersInfo", "GetLocalAdapter", "GetSocketError", "CreateShellLink",
        "CreateShellLink2", "Encryption", "Decryption"};
    // The array takes its size from its initializers, so adding or removing a name stops the build
    // until this number is changed too. A name listed twice would still count.
    static_assert(std::size(names) == 55);
    UtilboxLibrary lib;
    ASSERT_TRUE(lib.loaded());
    // EXPECT rather than ASSERT lets the loop go on after a miss, so one run reports every absent
    // name.
    for (const char* name : names)
        EXPECT_NE(lib.fn<void*>(name), nullptr) << name;
}

} // namespace

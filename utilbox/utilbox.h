#pragma once
// libutilbox.so: the utility library. Every routine is a C export (extern "C", no name
// mangling), so a host binds it by name with dlopen/QLibrary.
//
// Texts: every text argument and result is a NUL-terminated string of CP949 bytes. A
// null text argument reads as the empty text. Arguments are read, never changed (the
// shell-link records excepted). Inside, the library works on whole characters, so no
// routine cuts a Hangul syllable in two or matches an ASCII letter against its second byte.
//
// Who owns a returned text: the library. A text result points into a buffer the library
// keeps until its next text result (one buffer for the library: call it from one thread,
// as the program does); copy it at once. It is always NUL-terminated and as long as it needs to be (no caller
// buffer, so nothing can overrun). A one-character result (HexToChar, GetBCC) may be the byte 0: its first
// byte is the character, read as a C string it is empty. "True"/"False" results are constant texts.
// GetTextSeperation returns a new list that the caller deletes.
//
// Objects: window, control, grid and list arguments are the host's Qt objects passed as
// pointers; the library links the same Qt as the host. Boxes need a QApplication in the
// host; without one (and without a responder) they show nothing and answer 0.
//
// The test seams at the end (Utilbox...) are exports of their own, outside the routines.
#include <QStringList>
#include <cstdint>

#ifdef UTILBOX_BUILD
#define UTILBOX_EXPORT __attribute__((visibility("default")))
#else
#define UTILBOX_EXPORT
#endif

class QAbstractItemModel;
class QListWidget;
class QWidget;

// One adapter as GetAdaptersInfo lists it; records follow each other in the caller's
// buffer, each Next pointing at the following one (null at the last).
typedef struct UtilboxAdapterInfo {
    struct UtilboxAdapterInfo* Next;
    uint32_t Index;
    char AdapterName[260];
    char Description[132];
    uint32_t AddressLength;
    uint8_t Address[8];
    char IpAddress[16];
} UtilboxAdapterInfo;

// What GetAdaptersInfo answers, as the Windows call of that name does.
enum {
    kUtilboxAdaptersOk = 0,
    kUtilboxAdaptersInvalidParameter = 87,
    kUtilboxAdaptersBufferOverflow = 111,
    kUtilboxAdaptersNoData = 232,
};

// A shortcut. The routines may point WorkingFolder and SubFolder at texts of their own
// (valid until the next shortcut call): an empty working folder becomes the
// target's folder, and with a special folder the sub-folder gets "/" put in front.
typedef struct TShellLinkRec {
    const char* Arguments;
    const char* Description; // also the shortcut's final file name (CreateShellLink)
    uint32_t HotKey;
    const char* IconFile;
    int32_t IconIndex;
    int32_t ShowCommand;
    const char* Target;
    const char* WorkingFolder;
    const char* SubFolder;
    int32_t UseSpecialFolder; // non-zero: under SpecialFolder
    int32_t SpecialFolder;    // the shell's folder numbers, see CreateShellLink
} TShellLinkRec;

extern "C" {

// ---- Text, date and conversion ------------------------------------------------------

// "yyyymmdd" -> "yyyy-mm-dd"; fewer than 8 characters: "3000-12-31".
UTILBOX_EXPORT const char* Date8to10(const char* date);
// "yyyy-mm-dd" -> "yyyymmdd" (characters 1-4, 6-7, 9-10); fewer than 8 characters: "30001231".
UTILBOX_EXPORT const char* Date10to8(const char* date);
// Every CR LF pair becomes a lone CR.
UTILBOX_EXPORT const char* LFReplace(const char* text);
// Copies of pad before (LPAD) or after (RPAD) text until it is width bytes wide; a pad of
// several characters is repeated whole, so the result may overshoot the width.
UTILBOX_EXPORT const char* LPAD(const char* text, const char* pad, int32_t width);
UTILBOX_EXPORT const char* RPAD(const char* text, const char* pad, int32_t width);
// "'" + text + "'" (quotes inside are not doubled).
UTILBOX_EXPORT const char* StrToQtt(const char* text);
// How many characters of text equal ch (a ch of more than one character never matches).
UTILBOX_EXPORT int32_t StrIntoCount(const char* text, const char* ch);
// "yymmddhhnnss" -> "20yy-mm-dd hh:nn:ss", digits unchecked.
UTILBOX_EXPORT const char* makedatetime(const char* text);
// Each byte as two upper-case hex digits.
UTILBOX_EXPORT const char* StrToHex(const char* text);
// The low byte of the hex number (0 when it is none) as a one-character text.
UTILBOX_EXPORT const char* HexToChar(const char* hex);
// Two upper-case hex digits as a number; -1 for a null text or a first digit that is no hex digit.
UTILBOX_EXPORT int32_t HexToInt(const char* hex);
// The library's clock in "yyyy-mm-dd hh:mm:ss", "yyyymmddhhmmss", "yyyymmdd", "yyyy-mm-dd"
// or "hhmmss" (local time); "" for any other format.
UTILBOX_EXPORT const char* GetDateTime(const char* format);
// The exclusive or of all bytes as a one-character text (the byte 0 for "").
UTILBOX_EXPORT const char* GetBCC(const char* text);
// The number of up to five characters just before the first ":"; -1 when there is no ":"
// or they are no number.
UTILBOX_EXPORT int32_t GetErrCode(const char* text);
// source without every occurrence of what, then trimmed of blanks and control characters.
UTILBOX_EXPORT const char* GDeleteChar(const char* what, const char* source);
// Blanks removed, then split at the delimiter ("..." keeps a delimiter inside an item);
// a new list the caller deletes.
UTILBOX_EXPORT QStringList* GetTextSeperation(char delimiter, const char* text);
// The path with "/" appended unless it is empty or ends in "/" or "\".
UTILBOX_EXPORT const char* AppendSlash(const char* path);
// Distance of two points given as 9 digits dddmmssxx each; null when any is not that or reads as 0.
UTILBOX_EXPORT const char* GetRoadLength(const char* x1, const char* y1, const char* x2, const char* y2);

// ---- INI, registry, log ------------------------------------------------------------
// The INI routines never create a missing file: reads give "", 0 or clWindow
// (-2147483643), writes answer false.

UTILBOX_EXPORT const char* GetIniString(const char* iniPath, const char* section, const char* key,
                                        const char* defaultValue);
UTILBOX_EXPORT bool SetIniString(const char* iniPath, const char* section, const char* key,
                                 const char* value);
UTILBOX_EXPORT int32_t GetIniInteger(const char* iniPath, const char* section, const char* key,
                                     int32_t defaultValue);
UTILBOX_EXPORT bool SetIniInteger(const char* iniPath, const char* section, const char* key, int32_t value);
// A colour name ("clRed") or number; clWindow for a text that is neither.
UTILBOX_EXPORT int32_t GetIniColor(const char* iniPath, const char* section, const char* key,
                                   const char* defaultValue);
UTILBOX_EXPORT bool SetIniColor(const char* iniPath, const char* section, const char* key, const char* color);
// String values under one root, kept in $XDG_CONFIG_HOME/utilbox/HKEY_LOCAL_MACHINE.ini
// (a section per key path, "@" for the unnamed value). mayCreate creates a missing key;
// without it a missing key reads "" and takes no write. SetRegistry always answers "".
UTILBOX_EXPORT const char* GetRegistry(const char* keyPath, const char* valueName, bool mayCreate);
UTILBOX_EXPORT const char* SetRegistry(const char* keyPath, const char* valueName, const char* value,
                                       bool mayCreate);
// Appends "(yyyy-mm-dd hh:mm:ss) " + message + CR LF; a file that cannot be written is skipped.
UTILBOX_EXPORT void Log(const char* message, const char* filePath);
UTILBOX_EXPORT void Log_F(const char* message, const char* filePath);
// The file's number of lines; 0 when it does not exist. The first argument is not read.
UTILBOX_EXPORT int32_t Log_Cnt(const char* unused, const char* filePath);
// The file's size in bytes (at most 2147483647); -1 when it cannot be opened.
UTILBOX_EXPORT int32_t GetFileSize(const char* filePath);

// ---- Boxes and checks ----------------------------------------------------------------
// Box types and answers are the Windows message box's numbers: buttons 0 OK, 1 OK/Cancel,
// 4 Yes/No; icons 0x10 error, 0x20 question, 0x30 warning, 0x40 information; answers
// 1 OK, 2 Cancel, 6 Yes, 7 No, 0 none. Captions and messages are cut to 255 bytes.

// A box that closes itself after timeoutMs: 0 when it ran out, else the button.
UTILBOX_EXPORT int32_t TimedMessageBox(QWidget* owner, const char* message, const char* caption, int32_t type,
                                       int32_t timeoutMs);
// The timer's procedure: ends the timed box that is open (its answer becomes 0).
UTILBOX_EXPORT void MessageBoxTimerProc(QWidget* window, uint32_t message, uintptr_t timerId, uint32_t time);
// Caption "정보[" + category + "]", the box by the category's fifth character (I, Q, W, E);
// 1 OK, 2 Cancel, 0 when the category shows nothing.
UTILBOX_EXPORT int32_t GMessagebox(const char* message, const char* category);
// Required-field check of a line edit (masked too), text edit, combo box, list view or a
// group box of radio buttons: "False" after its box, "True" otherwise.
UTILBOX_EXPORT const char* GNULLCheckMsg(QWidget* control, const char* label, const char* unused);
// The message catalogue (empty in this system, so lookups fail and boxes show the code).
// 1 with *kind and *text pointing at library texts when found, 0 otherwise.
UTILBOX_EXPORT int32_t GFindUserMsg(const char* code, const char** kind, const char** text);
UTILBOX_EXPORT bool GUserMessageLoading(void);
UTILBOX_EXPORT void GUserErrorMsg(const char* extra, const char* code);
UTILBOX_EXPORT int32_t GUserQAMsg(const char* extra, const char* code);
// "True" when every character is a digit 0-9 (also for ""); else "False" after the box
// label + "은(는) 숫자로 입력하십시오." (category "RVMXI").
UTILBOX_EXPORT const char* NumericCheck(const char* label, const char* value);
// Moves the library's clock to the server time "yyyymmddhhnnss" (Korea time); the
// machine's clock is never touched. A text that is no such time shows the failure box.
UTILBOX_EXPORT void SetDateTime(const char* serverTime);

// ---- Windows and grids -----------------------------------------------------------------
// Windows are the host's own top-level widgets and the sub-windows of its QMdiArea.

// Clears the list box, lists the windows into it, and shows the first whose title equals
// title (case counts) in its normal state; that window, or null.
UTILBOX_EXPORT QWidget* GetAllWinHandle(const char* title, QListWidget* listBox);
// Appends a row per visible top-level window with a title: the title (up to 255
// characters) as its text, the QWidget* as quintptr under Qt::UserRole.
UTILBOX_EXPORT void GetAllWindows(QAbstractItemModel* list);
UTILBOX_EXPORT void GetAllWindowsProc(QWidget* window, QAbstractItemModel* list);
// Sets system colour element 1-26 (Windows numbering) to a VCL colour by changing the
// application palette's matching role: 1 done, 0 refused (no role, no QApplication),
// -20 for a colour that is no RGB value (clNone, clDefault); elements outside 1-26: 1, nothing changed.
UTILBOX_EXPORT int32_t SetWindowsColor(int32_t element, int32_t color);
// Brings forward (and restores, when minimised) the first MDI child whose form's object
// name equals name in any case; mainWindow is the QMdiArea or a widget holding one.
UTILBOX_EXPORT bool ExistFrom(const char* name, QWidget* mainWindow);
// Grids are QTableWidgets whose row 0 holds the captions.
// The first column whose row-0 text, without "▲" and "▼", equals caption; -1 otherwise.
UTILBOX_EXPORT int32_t GetColNum(QWidget* grid, const char* caption);
// Sorts rows firstRow..last by the column's text (CP949 bytes compared), whole rows
// moving; descending reverses those rows after the ascending sort.
UTILBOX_EXPORT void SortGrid(QWidget* grid, int32_t column, int32_t firstRow, bool descending);

// ---- Network ---------------------------------------------------------------------------

// The last IPv4 address the host's name resolves to; "127.0.0.1" when it resolves to none.
UTILBOX_EXPORT const char* GetIP(const char* unused);
// Fills buffer with the adapters (loopback left out). *length is the buffer's size in
// bytes; when it is too small the answer is 111 with *length set to the size needed.
UTILBOX_EXPORT uint32_t GetAdaptersInfo(UtilboxAdapterInfo* buffer, uint32_t* length);
// The first adapter's hardware address as 12 upper-case hex digits ("000000000000" for
// one without an address). With no adapter: the box "렌카드가 필요합니다" and "".
// With several: a box listing them.
UTILBOX_EXPORT const char* GetLocalAdapter(void);
// The description of a WinSock error number, also logged ("코드 : " number CR LF text) to logPath.
UTILBOX_EXPORT const char* GetSocketError(int32_t number, const char* logPath);

// ---- Shortcuts -------------------------------------------------------------------------
// Shortcuts are .desktop files. Special folders: 0, 16 and 25 the desktop
// (QStandardPaths::DesktopLocation), 2, 11, 22 and 23 the applications menu
// ($XDG_DATA_HOME/applications), 7 and 24 autostart ($XDG_CONFIG_HOME/autostart),
// 5 documents; any other number cannot be used. Folders use "/".

// Saves <target's base name>.desktop, then renames it to <Description>.desktop (an
// existing file of that name is replaced); the box "Modify faild!!!" when the rename
// fails. Always 1.
UTILBOX_EXPORT int32_t CreateShellLink(QWidget* owner, TShellLinkRec* link);
// Saves <target's base name>.desktop and keeps that name: 1 saved, 0 not.
UTILBOX_EXPORT int32_t CreateShellLink2(QWidget* owner, TShellLinkRec* link);

// ---- Cipher ------------------------------------------------------------------------------
// A byte-stream cipher with a 16-bit key. Its start value, multiplier and addend are
// settings: section [Cipher], keys StartKey, Multiplier, Addend of
// $XDG_CONFIG_HOME/utilbox/utilbox.ini (the defaults when missing).

// Upper-case hex of the enciphered bytes; "" for a text of 256 bytes or more.
UTILBOX_EXPORT const char* Encryption(const char* text);
// The deciphered bytes; "" for 512 hex digits or more, an odd count or a pair that is no hex.
UTILBOX_EXPORT const char* Decryption(const char* hex);

// ---- Test seams (not routines of the library) -------------------------------------------

// Answers every box of the library instead of showing it: gets the caption, the message
// (CP949) and the box type, returns the answer. Null shows real boxes again.
typedef int32_t (*UtilboxBoxResponder)(void* context, const char* caption, const char* message, int32_t type);
UTILBOX_EXPORT void UtilboxSetBoxResponder(UtilboxBoxResponder responder, void* context);
// Fixes the machine time the library's clock starts from (ms since 1970 UTC); 0 lets it run.
UTILBOX_EXPORT void UtilboxFixMachineTime(int64_t utcMsecs);
// Replaces the machine's adapters with "name=hex;name=hex" (an empty hex: no address);
// null reads the machine's again.
UTILBOX_EXPORT void UtilboxFixAdapters(const char* adapters);
}

/*
 * libZorvPad.so: the signature-pad library. A point-of-sale program loads it (dlopen) to
 * drive the card firm's signature pad on a serial port and to exchange one payment message
 * with the card firm's network. Plain C, usable from C and C++.
 *
 * Calling convention: the library's first platform used stdcall; on x86-64 Linux there is
 * one C calling convention, so these are ordinary C functions.
 *
 * Texts: NUL-terminated byte strings in the Korean code page (CP949), in and out. A null
 * text argument reads as the empty text.
 *
 * Threads: call every export from one thread. Each wait inside the library (the pad's
 * acknowledgements and replies, the signature and wait windows, zpWaitCmdT) runs that
 * thread's Qt event loop, so the library needs a QApplication: a Qt host's own is used; in
 * any other host the first zpConnect creates one on the calling thread and keeps it (and the
 * library, which is never unloaded) until the process ends. Without a display set
 * QT_QPA_PLATFORM=offscreen. A host whose application is a QCoreApplication cannot show the
 * windows: zpConnect then answers -1.
 *
 * Caller buffers: the exports that return text write into a buffer of the caller whose size
 * they are not told. Each export below says the most it writes; it never writes more. A
 * pad frame carries at most ZORVPAD_MAX_REPLY_DATA bytes of data, which bounds every reply.
 *
 * Files: Option.ini in the host program's folder, [SET] ZorvCommYN ("N": no network library)
 * and DEBUG ("Y": log on), COM<n> naming the device of port n (else /dev/ttyS<n-1>);
 * Zorv.ini [SIGN] DDCNO (the running message number) in the current folder; the log folder
 * ZorvLog/ (in the host's folder once connected, one file a day named yyyymmdd.txt). The
 * card firm's libraries libZorvVtr.so and libZorv.so are loaded from the host's folder.
 */
#ifndef ZORVPAD_H
#define ZORVPAD_H

#include <stdint.h>

#ifdef ZORVPAD_BUILD
#define ZORVPAD_EXPORT __attribute__((visibility("default")))
#else
#define ZORVPAD_EXPORT
#endif

/* Sizes that bound the buffers (bytes, NUL included where one is written). */
#define ZORVPAD_ANSWER_BUFFER 801      /* zpGetAnsData: 800 and NUL (733 after a failed exchange) */
#define ZORVPAD_SEED_BUFFER 33         /* zpGetSeed: the 32-character key and NUL */
#define ZORVPAD_CATSEQNO_BUFFER 21     /* zpGetCatSeqNo: the 20-character identity and NUL */
#define ZORVPAD_MAX_SIGN 16376         /* the longest signature, in bytes */
#define ZORVPAD_MAX_REPLY_DATA 16376   /* the most data one pad reply carries */
#define ZORVPAD_TIMEOUT_TEXT_BUFFER 11 /* zpWaitCmdT: "Time Out !" and NUL */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Connection ------------------------------------------------------------------------ */

/* Opens the pad on the serial port (port 0: no port, the windows only). 1 connected; -1 the
 * port did not open (after the error box) or anything else failed. The same port and baud
 * again change nothing; another port or baud reconnects. Reads Option.ini again. */
ZORVPAD_EXPORT int32_t zpConnect(int32_t port, int32_t baud);
/* Closes the port, frees the windows and the card firm's libraries. */
ZORVPAD_EXPORT void zpDisConnect(void);

/* Every export below returns -1 (zpReqSign and zpReqReSign -3, zpReqInit and zpReqClear
 * nothing) when not connected, and has no other effect then. */

/* ---- Settings of the payment exchange ---------------------------------------------------- */

/* 0 ADSL, 1 TCP, 2 and above RSA; negative kinds change nothing. Returns kind. */
ZORVPAD_EXPORT int32_t zpSetCommType(int32_t kind);
/* The payment network's address. 1. */
ZORVPAD_EXPORT int32_t zpSetZorvIp(const char* address);
/* The payment network's port as decimal text; a text that is no whole number sets 5000. 1. */
ZORVPAD_EXPORT int32_t zpSetZorvPort(const char* port);

/* ---- Transaction data -------------------------------------------------------------------- */

/* The amount of the sign request for user type "mart". Returns amount. */
ZORVPAD_EXPORT int32_t zpSetAmount(int32_t amount);
/* The payment request record (24 fixed fields, 307 characters). Returns its length. */
ZORVPAD_EXPORT int32_t zpSetReqData(const char* record);
/* The 32-character transaction key of a signature taken elsewhere. 1. */
ZORVPAD_EXPORT int32_t zpSetSeed(const char* key);
/* A signature taken elsewhere, as hex text. Returns its length in bytes; -1 (nothing kept)
 * for more than 2 * ZORVPAD_MAX_SIGN characters. */
ZORVPAD_EXPORT int32_t zpSetSignHexData(const char* hex);
/* The same as raw bytes. 1; -1 (nothing kept) above ZORVPAD_MAX_SIGN bytes. */
ZORVPAD_EXPORT int32_t zpSetSignData(const char* sign, int32_t length);

/* ---- Results ----------------------------------------------------------------------------- */

/* The answer record and NUL: at most ZORVPAD_ANSWER_BUFFER bytes. Returns its length (0
 * until an exchange has run). */
ZORVPAD_EXPORT int32_t zpGetAnsData(char* dest);
/* The key and NUL: at most ZORVPAD_SEED_BUFFER bytes (a longer key is cut to 32). Returns
 * the length copied. */
ZORVPAD_EXPORT int32_t zpGetSeed(char* dest);
/* The raw signature, no NUL: at most ZORVPAD_MAX_SIGN bytes, the length the result gives.
 * -1 and nothing written when there is no signature. */
ZORVPAD_EXPORT int32_t zpGetSignData(char* dest);
/* The signature as hex text and NUL: at most 2 * ZORVPAD_MAX_SIGN + 1 bytes (twice the
 * signature's length plus 1). Returns the signature's length in bytes. */
ZORVPAD_EXPORT int32_t zpGetSignHexData(char* dest);
/* The pad's identity and NUL: at most ZORVPAD_CATSEQNO_BUFFER bytes. Returns its length. */
ZORVPAD_EXPORT int32_t zpGetCatSeqNo(char* dest);
/* Saves the signature picture as a one-bit BMP file. 1 (a failed save is not reported). */
ZORVPAD_EXPORT int32_t zpSaveToBmp(const char* path);

/* ---- Pad requests ------------------------------------------------------------------------ */

/* Resets the pad and learns its identity. */
ZORVPAD_EXPORT void zpReqInit(void);
/* Clears the picture, the signature and the answer record. */
ZORVPAD_EXPORT void zpReqClear(void);
/* Shows the signature window (at left, top; centred when either is negative) with the
 * message and asks the pad for a signature. 1 signed and confirmed; 2 cancelled; -3 the
 * port is not open. */
ZORVPAD_EXPORT int32_t zpReqSign(int32_t left, int32_t top, const char* message);
/* Asks for the signature again under a new key. 1 a new signature came; -3 otherwise. */
ZORVPAD_EXPORT int32_t zpReqReSign(void);

/* The PIN of a debit card, of the firm's own card, the cash-receipt number, the VAK data:
 * the wait window shows until the pad's reply. dest gets the reply's data and NUL, at most
 * ZORVPAD_MAX_REPLY_DATA + 1 bytes. Returns the data's length; -1 cancelled. */
ZORVPAD_EXPORT int32_t zpReqJBPass(char* dest);
ZORVPAD_EXPORT int32_t zpReqJSPass(char* dest);
ZORVPAD_EXPORT int32_t zpReqCash(char* dest);
ZORVPAD_EXPORT int32_t zpReqVAK(char* dest);

/* Shows the text on the pad. 1. */
ZORVPAD_EXPORT int32_t zpReqDisplay(const char* text);
/* Writes key data to the pad. 1. */
ZORVPAD_EXPORT int32_t zpReqWriteTPK(const char* key);
/* Prints the first length bytes of data ("$" + hex pairs stands for those bytes), with the
 * BMP file in front when path names one (option: 1 character, parameter: 4). 1 the pad
 * acknowledged; -2 length 0 or less; -3 not acknowledged or not printable. */
ZORVPAD_EXPORT int32_t zpReqPrint(const char* data, int32_t length, const char* option, const char* parameter,
                                  const char* bmpPath);
/* Sends any command with the first length bytes of data ("$" rule as above). 1 ACK, 2 NAK,
 * -1 no answer, -2 port closed. */
ZORVPAD_EXPORT int32_t zpReqCmd(uint8_t command, const char* data, int32_t length);
/* Shows the wait window with the message until the pad sends the reply whose code is code
 * (0 to 255). dest gets its data and NUL, at most ZORVPAD_MAX_REPLY_DATA + 1 bytes. Returns
 * the data's length; -1 cancelled, or code outside 0 to 255. */
ZORVPAD_EXPORT int32_t zpWaitCmd(const char* message, int32_t code, char* dest);
/* Waits up to ms for any pad reply, without a window. dest gets its data and NUL (at most
 * ZORVPAD_MAX_REPLY_DATA + 1 bytes), or "Time Out !" and NUL. Returns the reply's code;
 * -1 on time-out. */
ZORVPAD_EXPORT int32_t zpWaitCmdT(char* dest, int32_t ms);

/* ---- Frames without a pad (no connection needed) ------------------------------------------- */

/* *output gets the hex text of the frame of command with the first length bytes of data,
 * no NUL: 2 * (length + 8) bytes. Returns the number of characters written. */
ZORVPAD_EXPORT int32_t zpMakeCmdData(uint8_t command, const char* data, int32_t length, char** output);
/* *output gets the hex text of the print frame that zpReqPrint would send, no NUL: twice
 * the frame's length (length + 10, and 9 + the file's size with a BMP file). Returns the
 * number of characters written; 0 for length 0 or less or an empty or too big BMP file. */
ZORVPAD_EXPORT int32_t zpMakePrintData(const char* data, int32_t length, const char* option,
                                       const char* parameter, const char* bmpPath, char** output);

/* ---- Payment exchange -------------------------------------------------------------------- */

/* Sends the request record, key, identity and signature to the payment network. 800
 * answered (zpGetAnsData reads the answer); 1 to 6 the answer was too short and 0 or below
 * no answer came (the answer record then holds "9999" and the failure text); -1 refused
 * (record under 140 characters, or a signature required and missing). Clears the key, the
 * amount and the signature. */
ZORVPAD_EXPORT int32_t zpSendVTR(void);
/* Completes the transaction with the payment network. 1. */
ZORVPAD_EXPORT int32_t zpConfirmVTR(void);

/* ---- Seams for hosts without a screen and for tests (not part of the pad's interface) ------ */

/* Answers the library's boxes instead of showing them: caption and message in CP949, type
 * the Windows box number (0x10 error icon, 0 the OK button); the result is the button (1 OK).
 * A null responder shows boxes again. */
typedef int32_t (*ZorvPadBoxResponder)(void* context, const char* caption, const char* message, int32_t type);
ZORVPAD_EXPORT void ZorvPadSetBoxResponder(ZorvPadBoxResponder responder, void* context);
/* 1: the pad's pacing pauses (after opening the port, after a reset) pass at once; time-outs
 * still take their time. 0: real pauses again. */
ZORVPAD_EXPORT void ZorvPadSetQuickPauses(int32_t on);

#ifdef __cplusplus
}
#endif

#endif /* ZORVPAD_H */

/*
 * A point-of-sale host that is no Qt program: plain C, the library bound with dlopen and
 * dlsym as such a host binds it, driven against the pad simulator (zorv-pad-sim, a separate
 * process on a pseudo-terminal) and the demo payment host (zorv-pay-host) through every
 * path that ends on a pad reply or on its own. Prints one line per failed check and a last
 * line "N passed, N failed"; exits non-zero when anything failed.
 *
 * The library reads Option.ini from the folder of this program and writes its log there
 * (ZorvLog/); the running message number goes to Zorv.ini in the current folder, which is
 * a fresh temporary folder.
 */
#define _GNU_SOURCE
#include "padlib/zorvpad.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/* ---- Checks ----------------------------------------------------------------------------- */

static int g_passed;
static int g_failed;

/* The place comes from the caller, so the helpers further down can report the test that called
   them. A failure is only counted and printed; the walk goes on, so one wrong result can bring
   further failures after it. */
static void check(int ok, int line, const char* fmt, ...) {
    if (ok) {
        ++g_passed;
        return;
    }
    ++g_failed;
    va_list args;
    va_start(args, fmt);
    fprintf(stderr, "FAIL line %d: ", line);
    vfprintf(stderr, fmt, args);
    fputc('\n', stderr);
    va_end(args);
}

/* The comparison with 0 lets a pointer or a wide integer stand as the condition without being cut
   down to int. The expression's text goes through "%s", so a percent sign in it is never taken for
   a format. */
#define CHECK(cond) check((cond) != 0, __LINE__, "%s", #cond)
/* Both values are read once into locals, because the arguments are mostly library calls with
   effects: naming zpSendVTR() twice in the expansion would send two messages. */
#define CHECK_INT(actual, expected)                                                                          \
    do {                                                                                                     \
        long a_ = (long)(actual), e_ = (long)(expected);                                                     \
        check(a_ == e_, __LINE__, "%s is %ld, expected %ld", #actual, a_, e_);                               \
    } while (0)
/* Both strings must be non-null and terminated, so a test that uses this on a buffer the library
   filled also relies on the library's terminator. */
#define CHECK_STR(actual, expected)                                                                          \
    do {                                                                                                     \
        const char *a_ = (actual), *e_ = (expected);                                                         \
        check(strcmp(a_, e_) == 0, __LINE__, "%s is \"%s\", expected \"%s\"", #actual, a_, e_);              \
    } while (0)
#define CHECK_MEM(actual, expected, n)                                                                       \
    check(memcmp((actual), (expected), (n)) == 0, __LINE__, "%s differs", #actual)

/* ---- The library ------------------------------------------------------------------------ */

#define EXPORTS(X)                                                                                           \
    X(zpConnect)                                                                                             \
    X(zpDisConnect)                                                                                          \
    X(zpSetCommType)                                                                                         \
    X(zpSetZorvIp) X(zpSetZorvPort) X(zpSetAmount) X(zpSetReqData) X(zpSetSeed) X(zpSetSignHexData)          \
        X(zpSetSignData) X(zpGetAnsData) X(zpGetSeed) X(zpGetSignData) X(zpGetSignHexData) X(zpGetCatSeqNo)  \
            X(zpSaveToBmp) X(zpReqInit) X(zpReqClear) X(zpReqSign) X(zpReqReSign) X(zpReqJBPass)             \
                X(zpReqJSPass) X(zpReqCash) X(zpReqVAK) X(zpReqDisplay) X(zpReqWriteTPK) X(zpReqPrint)       \
                    X(zpReqCmd) X(zpWaitCmd) X(zpWaitCmdT) X(zpMakeCmdData) X(zpMakePrintData) X(zpSendVTR)  \
                        X(zpConfirmVTR) X(ZorvPadSetQuickPauses)

/* The type comes from the header's own prototype, so a changed signature changes the field with
   it. The name stands only inside __typeof__, which does not evaluate it, so the program needs no
   link to the library. */
#define FIELD(name) __typeof__(&name) name;
static struct { EXPORTS(FIELD) } pad;

/* Goes through the whole list even after a miss, so one run names every absent export. RTLD_NOW
   makes unresolved symbols of the library fail here and not in the middle of the walk. */
static int bind_library(void) {
    void* lib = dlopen(ZORVPAD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "cannot load %s: %s\n", ZORVPAD_LIBRARY, dlerror());
        return 0;
    }
    int missing = 0;
#define BIND(name)                                                                                           \
    pad.name = (__typeof__(pad.name))dlsym(lib, #name);                                                      \
    if (!pad.name) {                                                                                         \
        fprintf(stderr, "missing export %s\n", #name);                                                       \
        missing = 1;                                                                                         \
    }
    EXPORTS(BIND)
    return !missing;
}

/* ---- Helper processes -------------------------------------------------------------------- */

struct child {
    pid_t pid;
    int in;  /* its standard input */
    int out; /* its standard output */
    /* Bytes read from the child but not yet handed out as lines; have counts them. A single read
       can bring several lines, and the rest must wait here for the next read_line. */
    char pending[65536];
    size_t have;
};

/* Returns 1 as soon as the fork succeeds, even if the program cannot be run; the caller finds that
   out when its first read_line meets the end of the output. A NULL arg2 simply ends the argument
   list early. */
static int start_child(struct child* c, const char* program, const char* arg1, const char* arg2) {
    int to[2], from[2];
    /* Close-on-exec keeps these ends out of the programs started here. Without it the payment host
       would inherit the write end of the simulator's input, and closing ours would no longer give
       the simulator an end of file. The dup2 copies do not carry the flag, so they survive the
       exec. */
    if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0)
        return 0;
    c->pid = fork();
    if (c->pid < 0)
        return 0;
    if (c->pid == 0) {
        dup2(to[0], STDIN_FILENO);
        dup2(from[1], STDOUT_FILENO);
        execl(program, program, arg1, arg2, (char*)NULL);
        /* _exit and not exit: the child holds a copy of the parent's stdio buffers and must not
           flush them a second time. */
        _exit(127);
    }
    close(to[0]);
    /* While the parent kept this write end open, read_line would never see the end of the output
       after the child died, only its timeout. */
    close(from[1]);
    c->in = to[1];
    c->out = from[0];
    c->have = 0;
    return 1;
}

static void stop_child(struct child* c) {
    /* A child that was never started has pid 0 and a failed fork leaves -1; passed to kill, these
       would signal a whole process group or every process within reach. The reset to 0 at the end
       makes a second call do nothing. */
    if (c->pid <= 0)
        return;
    close(c->in);
    kill(c->pid, SIGTERM);
    waitpid(c->pid, NULL, 0);
    close(c->out);
    c->pid = 0;
}

/* The next line of the child's output (without its newline), waiting up to 10 s for it. */
static int read_line(struct child* c, char* line, size_t size) {
    for (;;) {
        char* eol = memchr(c->pending, '\n', c->have);
        if (eol) {
            size_t n = (size_t)(eol - c->pending);
            /* A line longer than the caller's buffer is cut to size - 1 characters and its
               remainder dropped, because the whole line is consumed below. With "AB\nCD" pending,
               n is 2, have falls from 5 to 2 and "CD" moves to the front. */
            size_t keep = n < size - 1 ? n : size - 1;
            memcpy(line, c->pending, keep);
            line[keep] = '\0';
            c->have -= n + 1;
            memmove(c->pending, eol + 1, c->have);
            return 1;
        }
        struct pollfd pfd = {c->out, POLLIN, 0};
        /* The timeout starts anew for each wait, so output that trickles in can take longer in
           total. A full buffer without a newline counts as failure, since a read into no space
           would return 0 and look like the end of the output. */
        if (poll(&pfd, 1, 10000) <= 0 || c->have == sizeof c->pending)
            return 0;
        ssize_t got = read(c->out, c->pending + c->have, sizeof c->pending - c->have);
        if (got <= 0)
            return 0;
        c->have += (size_t)got;
    }
}

static struct child g_sim;
static struct child g_host;

static void hex_of(const char* bytes, size_t n, char* hex) {
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < n; ++i) {
        /* The cast matters where char is signed: the byte 0xC1 would otherwise be negative and
           index before the table. The caller's hex buffer needs 2 * n + 1 bytes. */
        hex[2 * i] = digits[(unsigned char)bytes[i] >> 4];
        hex[2 * i + 1] = digits[(unsigned char)bytes[i] & 0x0F];
    }
    hex[2 * n] = '\0';
}

/* The next frame the pad received must be code with data (NULL: any data). */
static void expect_frame(int line, const char* code, const char* data) {
    char got[4096], want[4096];
    /* Frames are taken strictly in the order the pad reported them. A frame that no test expects
       stays queued and fails the next expectation, so every request must be followed by checks for
       all the frames it sends, and an unwanted extra frame shows up too. */
    if (!read_line(&g_sim, got, sizeof got)) {
        check(0, line, "the pad received no frame %s", code);
        return;
    }
    if (data) {
        char hex[2048];
        hex_of(data, strlen(data), hex);
        /* Empty data still leaves the space after the code, so EXPECT_FRAME("F6", "") wants "FRAME
           F6 " to the last character. */
        snprintf(want, sizeof want, "FRAME %s %s", code, hex);
        check(strcmp(got, want) == 0, line, "pad got \"%s\", expected \"%s\"", got, want);
    } else {
        snprintf(want, sizeof want, "FRAME %s ", code);
        check(strncmp(got, want, strlen(want)) == 0, line, "pad got \"%s\", expected %s", got, code);
    }
}
#define EXPECT_FRAME(code, data) expect_frame(__LINE__, code, data)

/* The pad sends a frame of its own, as when the customer acts on it. */
static void pad_sends(const char* code, const char* data) {
    char line[512], hex[256];
    /* The data is text measured with strlen and may have at most 127 characters, two digits each
       plus the terminator. "5678" for code C0 goes out as "SEND C0 35363738". */
    hex_of(data, strlen(data), hex);
    int n = snprintf(line, sizeof line, "SEND %s %s\n", code, hex);
    /* Written straight to the pipe without stdio buffering, so the command is on its way before
       the library call that waits for the frame begins. A short write is only reported here; the
       missing frame then fails the check that follows. */
    if (write(g_sim.in, line, (size_t)n) != n)
        fprintf(stderr, "cannot reach the pad simulator\n");
}

/* Bytes straight onto the line, given as hex. */
static void pad_sends_raw(const char* hex) {
    char line[512];
    int n = snprintf(line, sizeof line, "RAW %s\n", hex);
    if (write(g_sim.in, line, (size_t)n) != n)
        fprintf(stderr, "cannot reach the pad simulator\n");
}

static void expect_host_line(int line, const char* expected) {
    char got[512];
    if (!read_line(&g_host, got, sizeof got)) {
        check(0, line, "the payment host printed nothing, expected \"%s\"", expected);
        return;
    }
    check(strcmp(got, expected) == 0, line, "payment host printed \"%s\", expected \"%s\"", got, expected);
}
#define EXPECT_HOST(text) expect_host_line(__LINE__, text)

/* ---- Files -------------------------------------------------------------------------------- */

static char g_host_folder[4096]; /* this program's folder, with "/" */

/* Replaces the whole file and writes exactly n bytes in binary mode, so CR LF pairs stay as given
   and n = 0 makes an empty file. */
static void write_file(const char* path, const char* text, size_t n) {
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    fwrite(text, 1, n, f);
    fclose(f);
}

static void write_options(const char* lines) {
    char path[4200];
    snprintf(path, sizeof path, "%sOption.ini", g_host_folder);
    write_file(path, lines, strlen(lines));
}

/* Calls each(path) for every file of the folder. */
static void for_each_file(const char* folder, void (*each)(const char* path)) {
    DIR* dir = opendir(folder);
    if (!dir)
        return;
    struct dirent* e;
    while ((e = readdir(dir)) != NULL) {
        char path[8192];
        /* Leaves out "." and ".." along with hidden files. The others come in the order the
           directory yields them, which need not be by name or by day. */
        if (e->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
        each(path);
    }
    closedir(dir);
}

/* One buffer shared by all folder reads: the text that read_folder or host_log returned is
   overwritten by the next call, so a caller must finish with it, or keep only its length, before
   reading again. */
static char g_text[1 << 20];
static size_t g_text_size;

static void append_file(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f)
        return;
    /* Appends after what earlier files left and always keeps one byte back for the terminator
       read_folder sets. Text beyond the buffer is dropped without notice. */
    g_text_size += fread(g_text + g_text_size, 1, sizeof g_text - 1 - g_text_size, f);
    fclose(f);
}

static void remove_file(const char* path) {
    unlink(path);
}

/* Every file of the folder, one after the other (the log has one a day). */
static char* read_folder(const char* folder) {
    g_text_size = 0;
    for_each_file(folder, append_file);
    g_text[g_text_size] = '\0';
    return g_text;
}

static const char* host_log(void) {
    char folder[4200];
    snprintf(folder, sizeof folder, "%sZorvLog", g_host_folder);
    return read_folder(folder);
}

/* Moves on by one character after each hit, so overlapping matches count as well: "aa" is found
   twice in "aaa". The searched text must not be empty. */
static int count_of(const char* text, const char* what) {
    int n = 0;
    for (const char* at = strstr(text, what); at; at = strstr(at + 1, what))
        ++n;
    return n;
}

static void read_text_file(const char* path, char* text, size_t size) {
    text[0] = '\0';
    FILE* f = fopen(path, "rb");
    if (!f)
        return;
    size_t n = fread(text, 1, size - 1, f);
    text[n] = '\0';
    fclose(f);
}

/* ---- Test data ---------------------------------------------------------------------------- */

static const char kIdentity[] = "ZP2000SIM-0000000001";
/* Exactly 32 characters, which make_signature's i % 32 and the length checks on the seed both
   count on. */
static const char kKey[] = "87654321317090507045240317090507";
static const char kCard[] = "4111111111111"; /* the card number's last digits, record characters 27 to 39 */

/* The request record, 307 characters: field 11 the amount, field 18 "Y" or "N". */
static void make_record(char* record, const char* amount, char sign_required) {
    /* The record buffer needs 308 bytes, the last for the terminator. Fields not set below stay
       blank, and the copies bring no terminator of their own, so "000015000" fills offsets 61 to
       69 and the blanks go on behind it. */
    memset(record, ' ', 307);
    record[307] = '\0';
    memcpy(record + 0, "D1", 2);
    memcpy(record + 2, "01", 2);
    memcpy(record + 4, "00", 2);
    memcpy(record + 6, "87654321", 8);  /* field 5 */
    record[17] = '1';                   /* field 7: field 9 follows */
    memcpy(record + 18, "00000000", 8); /* field 8 ... */
    memcpy(record + 26, kCard, 13);     /* ... its card digits */
    memcpy(record + 39, "=2512", 5);
    memcpy(record + 55, "0000", 4);              /* field 9 */
    memcpy(record + 59, "00", 2);                /* field 10 */
    memcpy(record + 61, amount, strlen(amount)); /* field 11 */
    record[142] = sign_required;                 /* field 18 */
}

/* A signature the stand-in signature library decodes: "ZS", the number of strokes and the
 * strokes on its 128 x 64 grid, each byte XORed with the key. */
static size_t make_signature(char* sign) {
    static const unsigned char strokes[][4] = {
        {10, 10, 100, 10}, {100, 10, 100, 50}, {10, 50, 100, 50}, {10, 10, 10, 50}, {20, 20, 90, 40}};
    size_t n = 0;
    sign[n++] = 'Z';
    sign[n++] = 'S';
    sign[n++] = 5;
    for (int s = 0; s < 5; ++s)
        for (int i = 0; i < 4; ++i)
            sign[n++] = (char)strokes[s][i];
    /* The key is applied over the header and strokes together, once they are complete. The length
       is 3 + 5 * 4 = 23 bytes, the figure the log check for a signed sale expects. The result may
       contain zero bytes and has no terminator, so it travels with its length. */
    for (size_t i = 0; i < n; ++i)
        sign[i] = (char)(sign[i] ^ kKey[i % 32]);
    return n;
}

/* ---- The walk ----------------------------------------------------------------------------- */

static void before_connecting(void) {
    char buf[64];
    /* Filled with a known letter so that the check on buf[0] can tell an untouched buffer from one
       that a refused call wrote to. */
    memset(buf, 'Z', sizeof buf);
    CHECK_INT(pad.zpSetAmount(5), -1);
    CHECK_INT(pad.zpReqSign(-1, -1, "sign"), -3);
    CHECK_INT(pad.zpReqReSign(), -3);
    CHECK_INT(pad.zpGetAnsData(buf), -1);
    CHECK(buf[0] == 'Z');
    CHECK_INT(pad.zpReqCmd(0xF6, "", 0), -1);
    CHECK_INT(pad.zpWaitCmd("wait", 256, buf), -1);
    CHECK_INT(pad.zpWaitCmdT(buf, 0), -1);
    CHECK_INT(pad.zpSendVTR(), -1);
    CHECK_INT(pad.zpConfirmVTR(), -1);
    pad.zpReqInit();
    pad.zpReqClear();
    pad.zpDisConnect();

    /* Until the first connection the log is on and goes to ZorvLog/ of the current folder. */
    const char* log = read_folder("ZorvLog");
    CHECK(strstr(log, "][SetAmount][5]\r\n") != NULL);
    CHECK(strstr(log, "][ReqSign]\r\n") != NULL);
    CHECK(strstr(log, "][GetSign]\r\n") != NULL);
    CHECK(strstr(log, "][GetAnsData][0]\r\n") != NULL);
    CHECK(strstr(log, "][WaitCmdT]\r\n") != NULL);
    CHECK(strstr(log, "][SendVtr][Call]\r\n") != NULL);
    CHECK(strstr(log, "][ReqInit]\r\n") != NULL);
    CHECK(strstr(log, "][DisConnect]\r\n") != NULL);
    /* An exact total over the twelve library calls above, so a call added or taken out before this
       point can change it. It also needs the fresh current folder, where no earlier run has left a
       log. */
    CHECK_INT(count_of(log, "][Error][Not Connected]\r\n"), 9);
    CHECK(strstr(log, "[WaitCmd]") == NULL); /* code 256: no line at all */
    /* Each entry begins with a time such as "[12:34:56]", whose colons fall at 3 and 6 and whose
       bracket closes at 9. */
    CHECK(log[0] == '[' && log[3] == ':' && log[6] == ':' && log[9] == ']');
}

static void frames_without_a_pad(void) {
    char buf[256];
    char* out = buf;
    memset(buf, '#', sizeof buf);
    /* The frame is hex text: 16 characters without data and two more per data byte, so 5 bytes
       give 26 and 17 bytes give 50. NULL with length 0 counts as no data, and the '#' behind the
       frame shows that no terminator is written. */
    CHECK_INT(pad.zpMakeCmdData(0xF6, NULL, 0, &out), 16);
    CHECK_MEM(buf, "02000404F603E27B", 16);
    CHECK(buf[16] == '#');
    CHECK_INT(pad.zpMakeCmdData(0xA0, "", 0, &out), 16);
    CHECK_MEM(buf, "02000404A003269E", 16);

    /* The print frame is the FC frame of "PT" and the data, with the picture block in front. */
    char expected[256];
    char* exp = expected;
    CHECK_INT(pad.zpMakeCmdData(0xFC, "PTABC", 5, &exp), 26);
    /* Only the first 3 of the 6 characters count, so this must give the same frame as "PTABC"
       above. */
    CHECK_INT(pad.zpMakePrintData("ABCDEF", 3, "", "", "", &out), 26);
    CHECK_MEM(buf, expected, 26);
    /* A picture that cannot be found is left out and the text still goes, whereas an empty picture
       file, below, yields no frame at all. */
    CHECK_INT(pad.zpMakePrintData("ABC", 3, "1", "0001", "no-such.bmp", &out), 26);
    CHECK_MEM(buf, expected, 26);
    write_file("pic.bmp", "BMX", 3);
    /* The block holds "PF", the two picture arguments and the picture's size in two bytes, high
       byte first, then its content: 7 + 2 + 3 bytes, with 5 of "PTABC" behind makes 17. The
       literal is split because the B of "BMX" would otherwise be read as another hex digit of
       \x03. */
    CHECK_INT(pad.zpMakeCmdData(0xFC,
                                "PF10001\x00\x03"
                                "BMXPTABC",
                                17, &exp),
              50);
    CHECK_INT(pad.zpMakePrintData("ABC", 3, "1", "0001", "pic.bmp", &out), 50);
    CHECK_MEM(buf, expected, 50);
    write_file("empty.bmp", "", 0);
    CHECK_INT(pad.zpMakePrintData("ABC", 3, "1", "0001", "empty.bmp", &out), 0);
    CHECK_INT(pad.zpMakePrintData("ABC", 0, "", "", "", &out), 0);
}

static void connecting(void) {
    CHECK_INT(pad.zpConnect(7, 57600), 1);
    /* Connecting again with the same port and speed succeeds but keeps the link, which is why the
       log must hold one Connect entry and not two. */
    CHECK_INT(pad.zpConnect(7, 57600), 1);
    CHECK_INT(count_of(host_log(), "][Connect]7/57600\r\n"), 1);
}

static void pad_requests(void) {
    char buf[256];
    pad.zpReqInit();
    EXPECT_FRAME("F6", "");
    EXPECT_FRAME("A0", "");
    /* The identity arrives in the pad's answer to the initialisation above, so this must come
       after zpReqInit. */
    CHECK_INT(pad.zpGetCatSeqNo(buf), 20);
    CHECK_STR(buf, kIdentity);

    const struct {
        int32_t (*request)(char*);
        const char* command;
        const char* data;
        const char* log;
    } waits[] = {
        {pad.zpReqJBPass, "F3", "1234567890ABCDEF", "][Recv JBPASS]\r\n"},
        {pad.zpReqJSPass, "F8", "FEDCBA0987654321", "][Recv JSPASS]\r\n"},
        {pad.zpReqCash, "C3", "01012345678", "][Recv CASH]\r\n"},
        {pad.zpReqVAK, "D3", "VAK-0000000000000001", "][Recv VAK]\r\n"},
    };
    for (size_t i = 0; i < sizeof waits / sizeof waits[0]; ++i) {
        /* With the buffer full of 'Z', the string comparison below passes only if the library also
           wrote the terminator. */
        memset(buf, 'Z', sizeof buf);
        CHECK_INT(waits[i].request(buf), (long)strlen(waits[i].data));
        CHECK_STR(buf, waits[i].data);
        EXPECT_FRAME("F6", "");
        EXPECT_FRAME(waits[i].command, "");
        CHECK(strstr(host_log(), waits[i].log) != NULL);
    }

    /* A reply the pad sends on its own: with the window, without, and none at all. */
    pad_sends("C0", "5678");
    CHECK_INT(pad.zpWaitCmd("Waiting", 0xC0, buf), 4);
    CHECK_STR(buf, "5678");
    /* A zero timeout must find nothing, which holds only because the C0 frame was already consumed
       by the wait above. */
    CHECK_INT(pad.zpWaitCmdT(buf, 0), -1);
    CHECK_STR(buf, "Time Out !");
    pad_sends("D2", "ABC");
    CHECK_INT(pad.zpWaitCmdT(buf, 10000), 0xD2);
    CHECK_STR(buf, "ABC");
    /* A damaged frame is reported as "CRC", whose first two letters read as hex give 0xDB. */
    pad_sends_raw("02000404A0033333");
    CHECK_INT(pad.zpWaitCmdT(buf, 10000), 0xDB);
    CHECK_STR(buf, "");

    CHECK_INT(pad.zpReqDisplay("HELLO"), 1);
    EXPECT_FRAME("F6", "");
    EXPECT_FRAME("F4", "HELLO");
    CHECK_INT(pad.zpReqWriteTPK("TPK0123"), 1);
    EXPECT_FRAME("F6", "");
    EXPECT_FRAME("F1", "TPK0123");
    /* A leading '$' marks the text as hex, and the length counts the '$' too: the 7 characters
       "$41420A" become "AB" and a newline, and the rest is not looked at. No F6 frame goes ahead
       of a print, unlike the display request. */
    CHECK_INT(pad.zpReqPrint("$41420A-ignored", 7, "", "", ""), 1);
    EXPECT_FRAME("FC", "PTAB\n");
    CHECK_INT(pad.zpReqPrint("AB", 0, "", "", ""), -2);
    CHECK_INT(pad.zpReqCmd(0xF4, "$3132", 5), 1);
    EXPECT_FRAME("F4", "12");

    /* The signature again under a new key: the pad's new signature ends the wait. */
    char record[308];
    make_record(record, "000015000", 'N');
    pad.zpSetReqData(record);
    CHECK_INT(pad.zpReqReSign(), 1);
    /* The data is left open because the request carries a new key each time. */
    EXPECT_FRAME("A5", NULL);
    CHECK(pad.zpGetSignHexData(NULL) > 20);
    CHECK(strstr(host_log(), "][Recv ReSign]\r\n") != NULL);
}

static void signature_handed_in(char* sign, size_t* sign_len) {
    char hex[512], buf[512];
    *sign_len = make_signature(sign);
    hex_of(sign, *sign_len, hex);
    CHECK_INT(pad.zpSetSeed(kKey), 1);
    /* The result counts bytes, not digits: 46 hex digits give 23. */
    CHECK_INT(pad.zpSetSignHexData(hex), (long)*sign_len);
    CHECK_INT(pad.zpGetSeed(buf), 32);
    CHECK_STR(buf, kKey);
    CHECK_INT(pad.zpGetSignHexData(buf), (long)*sign_len);
    CHECK_STR(buf, hex);
    memset(buf, 'Z', sizeof buf);
    CHECK_INT(pad.zpGetSignData(buf), (long)*sign_len);
    CHECK_MEM(buf, sign, *sign_len);
    /* The raw signature comes without a terminator, unlike its hex form, so the byte after it must
       still be the filler. */
    CHECK(buf[*sign_len] == 'Z');

    /* Decoded by the signature library: the picture is its 128 x 64 one-bit BMP. */
    CHECK_INT(pad.zpSaveToBmp("sign.bmp"), 1);
    struct stat st;
    /* 1086 is 62 bytes of headers and colour table plus 128 * 64 / 8 = 1024 bytes of pixels. */
    CHECK(stat("sign.bmp", &st) == 0 && st.st_size == 1086);

    static char too_long[2 * ZORVPAD_MAX_SIGN + 3];
    /* 2 * ZORVPAD_MAX_SIGN + 2 digits are one byte more than the limit. The refusal must leave the
       signature set before in place, as the next length check shows. */
    memset(too_long, 'A', sizeof too_long - 1);
    too_long[sizeof too_long - 1] = '\0';
    CHECK_INT(pad.zpSetSignHexData(too_long), -1);
    CHECK_INT(pad.zpGetSignHexData(buf), (long)*sign_len);
}

static void read_number(char* number) {
    char text[256];
    read_text_file("Zorv.ini", text, sizeof text);
    const char* at = strstr(text, "DDCNO=");
    /* The size of 5 cuts the value to its four digits and drops the line end. A missing file or
       key gives an empty string, which then fails the comparison. */
    snprintf(number, 5, "%s", at ? at + 6 : "");
}

static void exchange(int host_port) {
    char record[308], answer[1024], number[5], port[16];
    char sign[256];
    size_t sign_len;

    CHECK_INT(pad.zpSetCommType(1), 1);
    CHECK_INT(pad.zpSetCommType(7), 7);
    CHECK_INT(pad.zpSetCommType(-1), -1);
    CHECK_INT(pad.zpSetZorvIp("127.0.0.1"), 1);
    CHECK_INT(pad.zpSetZorvPort("no number"), 1);
    snprintf(port, sizeof port, "%d", host_port);
    CHECK_INT(pad.zpSetZorvPort(port), 1);

    /* A signed sale: the first message carries 0002, and the answer comes back. */
    signature_handed_in(sign, &sign_len);
    make_record(record, "000015000", 'Y');
    CHECK_INT(pad.zpSetReqData(record), 307);
    CHECK_INT(pad.zpGetAnsData(answer), 0);
    CHECK_INT(pad.zpSendVTR(), 800);
    /* The host prints the amount without its leading zeros. The number depends on the current
       folder having no Zorv.ini yet and on this being the first message sent. */
    EXPECT_HOST("MESSAGE 0002 15000 0000");
    read_number(number);
    CHECK_STR(number, "0002");
    memset(answer, 'Z', sizeof answer);
    CHECK_INT(pad.zpGetAnsData(answer), 800);
    CHECK_INT((long)strlen(answer), 800);
    CHECK_MEM(answer, "0100020000", 10); /* fields 1-4 from the head, field 5 the code */
    CHECK_MEM(answer + 8, "0000", 4);
    /* The texts in the answer are EUC-KR, two bytes a syllable, so they are spelled as bytes here;
       Korean literals in this UTF-8 source would not match. */
    CHECK_MEM(answer + 135, "\xc1\xa4\xbb\xf3\xbd\xc2\xc0\xce", 8); /* 정상승인 */

    /* The exchange forgot the key and the signature: a second one is refused. */
    memset(answer, 'Z', sizeof answer);
    CHECK_INT(pad.zpGetSignData(answer), -1);
    CHECK(answer[0] == 'Z');
    CHECK_INT(pad.zpGetSeed(answer), 0);
    /* The record still asks for a signature, and none is held any more. The next message carries
       0003, which shows that the refused one used up no number. */
    CHECK_INT(pad.zpSendVTR(), -1);

    make_record(record, "000015000", 'N');
    pad.zpSetReqData(record);
    CHECK_INT(pad.zpSendVTR(), 800);
    EXPECT_HOST("MESSAGE 0003 15000 0000");
    read_number(number);
    CHECK_STR(number, "0003");

    make_record(record, "002000000", 'N');
    pad.zpSetReqData(record);
    CHECK_INT(pad.zpSendVTR(), 800);
    EXPECT_HOST("MESSAGE 0004 2000000 8001");
    pad.zpGetAnsData(answer);
    CHECK_MEM(answer + 8, "8001", 4);
    CHECK_MEM(answer + 135, "\xc7\xd1\xb5\xb5\xc3\xca\xb0\xfa", 8); /* 한도초과 */

    /* Too short an answer, and none at all (the number wraps after 9998). */
    make_record(record, "000004444", 'N');
    pad.zpSetReqData(record);
    CHECK_INT(pad.zpSendVTR(), 5);
    EXPECT_HOST("MESSAGE 0005 4444 SHORT");
    /* The return value of zpSendVTR is the 5 bytes that arrived, but the answer kept for the host
       is a 732-character one with blank fields 1 to 4 and the code 9999. The silent case below
       ends the same way with 0 bytes received. */
    CHECK_INT(pad.zpGetAnsData(answer), 732);
    CHECK_MEM(answer, "        9999", 12);
    CHECK(strstr(answer, "\xc0\xfc\xbc\xdb\x20\xbf\xc0\xb7\xf9") != NULL); /* 전송 오류 */

    /* The count of 20 is 8 bytes for the section line and 12 for the number line, each with its CR
       LF. Setting the file by hand reaches the wrap without sending thousands of messages. */
    write_file("Zorv.ini", "[SIGN]\r\nDDCNO=9998\r\n", 20);
    make_record(record, "000005555", 'N');
    pad.zpSetReqData(record);
    CHECK_INT(pad.zpSendVTR(), 0);
    EXPECT_HOST("MESSAGE 0001 5555 SILENT");
    read_number(number);
    CHECK_STR(number, "0001");
    CHECK_INT(pad.zpGetAnsData(answer), 732);
    CHECK_MEM(answer + 8, "9999", 4);
    CHECK(strstr(answer, "\xc5\xeb\xbd\xc5\x20\xbf\xc0\xb7\xf9") != NULL); /* 통신 오류 */

    CHECK_INT(pad.zpConfirmVTR(), 1);
    EXPECT_HOST("CONFIRM VTR");

    /* The log names what happened but holds neither card data, key, signature nor answer. */
    char hex[512];
    hex_of(sign, sign_len, hex);
    const char* log = host_log();
    CHECK(strstr(log, "][SendVtr][Call]\r\n") != NULL);
    /* The first figure is the size of the answer kept and the second the size received, so the
       failed exchanges appear as 732 against 5 and 732 against 0. */
    CHECK(strstr(log, "][AndMsg ][800][800]\r\n") != NULL);
    CHECK(strstr(log, "][AndMsg ][732][5]\r\n") != NULL);
    CHECK(strstr(log, "][AndMsg ][732][0]\r\n") != NULL);
    CHECK(strstr(log, "][ConfirmVTR][Call]\r\n") != NULL);
    CHECK(strstr(log, "][GetAnsData][800]\r\n") != NULL);
    CHECK(strstr(log, "][SetSeed][32]\r\n") != NULL);
    CHECK(strstr(log, "][SetZorvPort][no number]\r\n") != NULL);
    CHECK(strstr(log, "][ReqMsg ][D1010087654321   1xxxxxxxxxxxxxxxxx1111=2512") != NULL);
    CHECK(strstr(log, "][sign=23]\r\n") != NULL);
    CHECK(strstr(log, "][sign=0]\r\n") != NULL);
    CHECK(strstr(log, "][SetReqData][D1010087654321   1xxxxxxxxxxxxxxxxx1111=2512") != NULL);
    /* These searches for absent text mean something only together with the ones above, which prove
       that the log was found and that both records were written to it, with the card digits masked
       except the last four. */
    CHECK(strstr(log, kCard) == NULL);
    CHECK(strstr(log, kKey) == NULL);
    CHECK(strstr(log, hex) == NULL);
    CHECK(strstr(log, "DEMO-MERCHANT") == NULL);
}

static void reconnecting(void) {
    pad.zpDisConnect();
    char buf[64];
    CHECK_INT(pad.zpSetAmount(1), -1);
    CHECK_INT(pad.zpGetCatSeqNo(buf), -1);
    CHECK_INT(pad.zpConnect(7, 57600), 1);
    CHECK_INT(pad.zpSetAmount(1000), 1000);
    CHECK_INT(pad.zpConnect(7, 9600), 1);
    const char* log = host_log();
    CHECK(strstr(log, "][Connect]7/9600\r\n") != NULL);
    /* One entry comes from the call at the start of this function and one from the change of
       speed, which closes the old link first. The disconnect before the first connection went to
       the other log folder, and the last one below is not yet written. */
    CHECK_INT(count_of(log, "][DisConnect]\r\n"), 2);
    CHECK_INT(pad.zpGetCatSeqNo(buf), 0); /* a new link knows no pad yet */
    pad.zpDisConnect();
}

/* Port 0 (no pad), no network library, no log: the switches of Option.ini. */
static void without_port_network_or_log(void) {
    char record[308], buf[1024];
    /* Replaces the earlier options entirely, so the COM7 and DEBUG entries are gone as well. It
       has to be written before zpConnect, which is when the switches take effect. */
    write_options("[SET]\r\nZorvCommYN=N\r\n");
    /* Only the length is kept, since the next host_log call overwrites the text. */
    size_t before = strlen(host_log());
    CHECK_INT(pad.zpConnect(0, 57600), 1);
    CHECK_INT(pad.zpReqDisplay("HELLO"), 1);
    CHECK_INT(pad.zpReqCmd(0xF6, "", 0), -2);
    CHECK_INT(pad.zpReqPrint("AB", 2, "", "", ""), -3);
    make_record(record, "000015000", 'N');
    CHECK_INT(pad.zpSetReqData(record), 307);
    CHECK_INT(pad.zpSendVTR(), 0);
    CHECK_INT(pad.zpGetAnsData(buf), 0);
    CHECK_INT(pad.zpConfirmVTR(), 1);
    CHECK_INT(pad.zpWaitCmdT(buf, 0), -1);
    pad.zpDisConnect();
    /* Without DEBUG=Y nothing is written, the [Connect] line included. */
    CHECK_INT((long)(strlen(host_log()) - before), 0);
}

static int find_host_folder(void) {
    ssize_t n = readlink("/proc/self/exe", g_host_folder, sizeof g_host_folder - 1);
    if (n <= 0)
        return 0;
    /* readlink adds no terminator, hence the byte held back in the size above. The link's target
       is an absolute path, so a slash is found, and it is kept because the file names are appended
       directly. */
    g_host_folder[n] = '\0';
    char* slash = strrchr(g_host_folder, '/');
    slash[1] = '\0';
    return 1;
}

int main(void) {
    char line[512], folder[] = "/tmp/zorvpad-host-XXXXXX";
    /* The programs and the library are started or loaded after this change of folder, so their
       configured paths must not be relative. ZorvLog is created here for the entries written
       before the first connection. */
    if (!find_host_folder() || !mkdtemp(folder) || chdir(folder) != 0 || mkdir("ZorvLog", 0700) != 0) {
        fprintf(stderr, "cannot prepare the folders\n");
        return 2;
    }
    /* Set before the helpers start and the library loads, so that they all see it; the final 0
       keeps a platform the environment already names. */
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!start_child(&g_sim, PAD_SIMULATOR, "--report", NULL) || !read_line(&g_sim, line, sizeof line)) {
        fprintf(stderr, "the pad simulator did not start\n");
        return 2;
    }
    char options[1024];
    /* The simulator's first output line is the device to open, and entering it as COM7 is what
       makes zpConnect(7, ...) reach it. */
    snprintf(options, sizeof options, "[SET]\r\nCOM7=%s\r\nDEBUG=Y\r\n", line);
    write_options(options);
    char log_folder[4200];
    snprintf(log_folder, sizeof log_folder, "%sZorvLog", g_host_folder);
    /* Entries left by an earlier run would upset the exact counts taken from this log. */
    for_each_file(log_folder, remove_file);

    int host_port = 0;
    if (!start_child(&g_host, PAY_HOST, "--port", "0") || !read_line(&g_host, line, sizeof line) ||
        sscanf(line, "LISTENING %d", &host_port) != 1) {
        fprintf(stderr, "the payment host did not start\n");
        stop_child(&g_sim);
        return 2;
    }
    if (!bind_library()) {
        stop_child(&g_sim);
        stop_child(&g_host);
        return 2;
    }
    pad.ZorvPadSetQuickPauses(1);

    /* The order is part of the test: each step relies on the connection, the log entries and the
       message number the earlier ones left, so steps cannot be moved or run alone. */
    before_connecting();
    frames_without_a_pad();
    connecting();
    pad_requests();
    exchange(host_port);
    reconnecting();
    without_port_network_or_log();

    stop_child(&g_sim);
    stop_child(&g_host);
    /* unlink does not remove folders, so the log folder is emptied and removed first, then the
       loose files. The program leaves the temporary folder before removing it, which works because
       mkdtemp was given an absolute path. */
    for_each_file("ZorvLog", remove_file);
    rmdir("ZorvLog");
    for_each_file(".", remove_file);
    if (chdir("/") == 0)
        rmdir(folder);
    printf("%d passed, %d failed\n", g_passed, g_failed);
    /* 1 stands for failed checks, while the returns of 2 above mean the walk never began. */
    return g_failed == 0 ? 0 : 1;
}

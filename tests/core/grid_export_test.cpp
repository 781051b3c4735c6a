/*
 * Checks the saving of grids as Excel workbooks and, for lists too long for one sheet, as numbered
 * HTML files, by reading the written files back. Cell texts are computed by orderCell, and both
 * expectedXlsCell and htmlRow build on it, so a change there moves input and expectation together.
 * The fixture replaces the save dialogue, the yes/no question and the file opener with callbacks
 * that record their calls and answer from its members; a test therefore sets chosen and answerYes
 * before it calls a Save routine. The Export routines and WriteGridHtml get their file name
 * directly.
 */
#include "core/text/codepage.h"
#include "core/grid/grid_export.h"
#include "core/session/message_box.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// A grid view whose cells are computed, so that 65536 records cost nothing to hold.
class FakeGrid : public GridExportSource {
public:
    GridViewKind kind = GridViewKind::DBTable;
    std::vector<GridExportColumn> columns;
    // Must be set before a text is read: calling an empty std::function throws
    // std::bad_function_call.
    std::function<QString(int, int)> cell;
    int records = 0;
    std::vector<int> view;  // the view's order; empty for record order
    std::set<int> selected; // empty: every record selected

    GridViewKind viewKind() const override { return kind; }
    int columnCount() const override { return int(columns.size()); }
    GridExportColumn column(int index) const override { return columns[size_t(index)]; }
    int recordCount() const override { return records; }
    QString cellText(int record, int column) const override { return cell(record, column); }
    std::vector<int> viewRecords() const override {
        return view.empty() ? GridExportSource::viewRecords() : view;
    }
    // An empty set counts as everything selected, so this grid cannot stand for one with no
    // selection at all.
    bool isRecordSelected(int record) const override { return selected.empty() || selected.count(record); }
};

// An order list as the screens have them: texts, amounts, a hidden column, markup in a caption.
std::vector<GridExportColumn> orderColumns() {
    // The hidden column has index 3, so visible columns 0 to 4 are columns 0, 1, 2, 4 and 5.
    // kVisibleCaptions, expectedXlsCell, htmlRow and expectedHtmlHead rely on this order and must
    // change with it.
    return {{QStringLiteral("주문번호"), 80, true, GridAlignment::Left, GridValueKind::Text, {}},
            {QStringLiteral("금액"), 70, true, GridAlignment::Right, GridValueKind::Number,
             QStringLiteral("#,##0")},
            {QStringLiteral("비고 <&>"), 120, true, GridAlignment::Center, GridValueKind::Text, {}},
            {QStringLiteral("숨김"), 40, false, GridAlignment::Left, GridValueKind::Text, {}},
            {QStringLiteral("거리"), 50, true, GridAlignment::Right, GridValueKind::Number, {}},
            {QStringLiteral("주소"), 200, true, GridAlignment::Other, GridValueKind::Text, {}}};
}

QString orderCell(int r, int c) {
    switch (c) {
    case 0:
        // Padded to five digits, enough for the largest record used here, 65535; record 7 gives
        // 주문-00007.
        return QStringLiteral("주문-%1").arg(r, 5, 10, QLatin1Char('0'));
    case 1:
        // Records 1, 98, 195 and so on hold a word in the amount column, to show what becomes of
        // text among numbers. The others carry thousands separators, "2,000" for record 2; the
        // fixed English locale keeps the comma independent of the machine.
        return r % 97 == 1 ? QStringLiteral("미정") : QLocale(QLocale::English).toString(qlonglong(r) * 1000);
    case 2:
        // Every fifth record is empty here; the rest contain characters that HTML must escape, as
        // in "A&B <1>" for record 8.
        return r % 5 == 0 ? QString() : QStringLiteral("A&B <%1>").arg(r % 7);
    case 3:
        // One fixed word for the hidden column, so that a search of the output shows whether the
        // column leaked into it.
        return QStringLiteral("secret");
    case 4:
        return QString::number(r * 0.1, 'f', 1);
    default:
        // Records divisible by three get a Korean address and the others a plain Latin one, so
        // both sorts of text pass through the writers.
        return r % 3 ? QStringLiteral("Addr %1").arg(r) : QStringLiteral("서울시 강남구 테헤란로 %1").arg(r);
    }
}

FakeGrid orderGrid(int records, GridViewKind kind = GridViewKind::DBTable) {
    FakeGrid g;
    g.kind = kind;
    g.columns = orderColumns();
    g.cell = orderCell;
    g.records = records;
    return g;
}

const QStringList kVisibleCaptions = {QStringLiteral("주문번호"), QStringLiteral("금액"),
                                      QStringLiteral("비고 <&>"), QStringLiteral("거리"),
                                      QStringLiteral("주소")};

// The workbook cell that record r gives in visible column j: [xlrd type, value].
QJsonArray expectedXlsCell(int r, int j) {
    // j counts visible columns: from 3 on it is one less than the column number that orderCell
    // takes.
    switch (j) {
    case 1:
        // A word in the amount column stays a text cell, while "2,000" must arrive as the number
        // 2000, its separator gone.
        return r % 97 == 1 ? QJsonArray{kXlrdText, QStringLiteral("미정")}
                           : QJsonArray{kXlrdNumber, r * 1000.0};
    case 2:
        return r % 5 == 0 ? QJsonArray{kXlrdEmpty, QString()} : QJsonArray{kXlrdText, orderCell(r, 2)};
    case 3:
        // Taken from the one-decimal text and not from r * 0.1, because the comparison is exact:
        // for record 3 the product is slightly more than the double that "0.3" reads as.
        return QJsonArray{kXlrdNumber, orderCell(r, 4).toDouble()};
    case 4:
        return QJsonArray{kXlrdText, orderCell(r, 5)};
    default:
        return QJsonArray{kXlrdText, orderCell(r, 0)};
    }
}

// Checks the header row and that row i + 1 holds record records[i], every cell of it.
void expectWorkbookRows(const QJsonObject& reading, const std::vector<int>& records) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(readFaults(reading), QString());
    const QJsonObject sheet = reading[QStringLiteral("sheets")][0].toObject();
    ASSERT_EQ(sheet[QStringLiteral("nrows")].toInt(), int(records.size()) + 1);
    ASSERT_EQ(sheet[QStringLiteral("ncols")].toInt(), kVisibleCaptions.size());
    const QJsonArray rows = sheet[QStringLiteral("cells")].toArray();
    for (int j = 0; j < kVisibleCaptions.size(); ++j)
        EXPECT_EQ(rows[0][j].toArray(), (QJsonArray{kXlrdText, kVisibleCaptions[j]}));
    // Mismatches are counted but only the first five are printed, since the largest sheet has
    // 65535 * 5 = 327675 data cells.
    int wrong = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        for (int j = 0; j < kVisibleCaptions.size(); ++j) {
            const QJsonArray got = rows[qsizetype(i) + 1][j].toArray();
            const QJsonArray want = expectedXlsCell(records[i], j);
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "row " << i + 1 << " column " << j << " of record " << records[i];
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::vector<int> descending(int records) {
    std::vector<int> v;
    for (int r = records - 1; r >= 0; --r)
        v.push_back(r);
    return v;
}

// Reads a CP949 file into its lines without their ends. A file that cannot be opened gives an
// empty list, so callers check the size before they index into it.
QStringList htmlLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = cp949::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // The split leaves an empty string behind the final CR LF; it is checked and removed here, so
    // the count is that of the real lines.
    EXPECT_EQ(lines.takeLast(), QString()); // every line, the last too, ends with CR LF
    return lines;
}

QString htmlRow(int r) {
    // Column 5 has alignment Other and is expected as left. In the third text the ampersand is
    // replaced first; done later, it would escape the ampersands of the other two entities again.
    return QStringLiteral("<TR><TD CLASS=sb align=left>%1</TD><TD CLASS=sb align=right>%2</TD>"
                          "<TD CLASS=sb align=center>%3</TD><TD CLASS=sb align=right>%4</TD>"
                          "<TD CLASS=sb align=left>%5</TD></TR>")
        .arg(orderCell(r, 0), orderCell(r, 1),
             orderCell(r, 2)
                 .replace(QStringLiteral("&"), QStringLiteral("&amp;"))
                 .replace(QStringLiteral("<"), QStringLiteral("&lt;"))
                 .replace(QStringLiteral(">"), QStringLiteral("&gt;")),
             orderCell(r, 4), orderCell(r, 5));
}

// The whole head, from the meta tag to the row of captions, is one line of the file. Captions are
// centred whatever their column's alignment, and they are escaped like cell texts.
QString expectedHtmlHead(const QString& title) {
    const QString border = QStringLiteral(
        "border-style: solid; padding:3; border-left-width: 1; border-top-width: 1; border-right-width: 1; "
        "border-bottom-width: 1;");
    // The lone %1 stands four times in the text, and a single arg call fills them all.
    const auto colours = [](const QString& grey) {
        return QStringLiteral(
                   "border-left-color: rgb(%1); border-top-color: rgb(%1); border-right-color: rgb(%1); "
                   "border-bottom-color: rgb(%1);")
            .arg(grey);
    };
    const QString font =
        QStringLiteral("font-family: '굴림'; mso-font-charset: 0; font-size: 9pt; color: rgb(0,0,0); ");
    return QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=ks_c_5601-1987\"> "
                          "<HTML><HEAD><TITLE>") +
           title + QStringLiteral("</TITLE><STYLE TYPE=\"text/zod\"><!--") + QStringLiteral(".sh { ") +
           border + colours(QStringLiteral("128,128,128")) + font +
           QStringLiteral("background-color: rgb(218,218,218)}") + QStringLiteral(".sb { ") + border +
           colours(QStringLiteral("192,192,192")) + font +
           QStringLiteral("background-color: rgb(255,255,255)}") +
           QStringLiteral("--></STYLE></HEAD><BODY><TABLE BORDER=0 CELLSPACING=0><TR>"
                          "<TD NOWRAP width=80 ALIGN=CENTER CLASS=sh>주문번호</TD>"
                          "<TD NOWRAP width=70 ALIGN=CENTER CLASS=sh>금액</TD>"
                          "<TD NOWRAP width=120 ALIGN=CENTER CLASS=sh>비고 &lt;&amp;&gt;</TD>"
                          "<TD NOWRAP width=50 ALIGN=CENTER CLASS=sh>거리</TD>"
                          "<TD NOWRAP width=200 ALIGN=CENTER CLASS=sh>주소</TD></TR>");
}

const QString kHtmlTail = QStringLiteral("</TABLE></BODY></HTML>");

class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default name and the owner are recorded, and the test's chosen path is the answer;
        // an empty path stands for a cancelled dialogue.
        setGridSaveDialog([this](const QString& defaultName, quintptr owner) {
            dialogCalls.push_back({defaultName, owner});
            return chosen;
        });
        setGridFileOpener([this](const QString& path, quintptr owner) { opened.push_back({path, owner}); });
        setSystemQuestion([this](const QString&, const QString& message, bool yesNo) {
            EXPECT_TRUE(yesNo);
            questions << message;
            return answerYes;
        });
    }
    // The callbacks hold a pointer to this fixture, so they must be taken out before it is
    // destroyed.
    void TearDown() override {
        setGridSaveDialog(nullptr);
        setGridFileOpener(nullptr);
        setSystemQuestion(nullptr);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    BoxResponder boxes;
    QString chosen;
    bool answerYes = true;
    std::vector<std::pair<QString, quintptr>> dialogCalls;
    std::vector<std::pair<QString, quintptr>> opened;
    QStringList questions;
};

// The list as the user sees it (sorted descending) goes into the workbook, hidden
// columns left out, amounts as numbers with the column's format and alignment.
TEST_F(GridExportTest, SmallGridSavesAsAWorkbookThatExcelReadersOpen) {
    FakeGrid grid = orderGrid(300);
    grid.view = descending(300);
    chosen = path(QStringLiteral("주문목록.xls"));
    ASSERT_TRUE(SaveGridAsXls(QStringLiteral("주문목록"), grid, 77));

    ASSERT_EQ(dialogCalls.size(), 1u);
    EXPECT_EQ(dialogCalls[0], std::make_pair(QStringLiteral("주문목록"), quintptr(77)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(chosen, quintptr(77)));
    const QJsonObject r = readXlsWorkbook(chosen, true);
    // The sheet follows the view: row 1 holds record 299 and row 300 holds record 0.
    expectWorkbookRows(r, grid.view);
    const QJsonValue sheet = r[QStringLiteral("sheets")][0];
    EXPECT_EQ(sheet[QStringLiteral("name")].toString(), QStringLiteral("주문목록"));
    // Row 2 of the sheet is a data row. Each pair is an alignment code and a number format: the
    // Left column gives 1, Right 3, Center 2 and Other 0. The caption row, checked next, is
    // centred and so has 2.
    const QJsonArray styles = sheet[QStringLiteral("styles")][2].toArray();
    EXPECT_EQ(sheet[QStringLiteral("styles")][0][0].toArray(), (QJsonArray{2, QStringLiteral("General")}));
    EXPECT_EQ(styles[0].toArray(), (QJsonArray{1, QStringLiteral("General")}));
    EXPECT_EQ(styles[1].toArray(), (QJsonArray{3, QStringLiteral("#,##0")}));
    EXPECT_EQ(styles[2].toArray(), (QJsonArray{2, QStringLiteral("General")}));
    EXPECT_EQ(styles[4].toArray(), (QJsonArray{0, QStringLiteral("General")}));
}

// 65535 records and the header row fill the sheet's 65536 rows; the file passes 7 MB,
// so its sector table needs DIFAT sectors.
TEST_F(GridExportTest, LargestWorkbookReadsBackEveryCell) {
    const FakeGrid grid = orderGrid(kGridRowsPerFile);
    const QString file = path(QStringLiteral("large.xls"));
    EXPECT_EQ(ExportGridXls(file, grid, false, true, QStringLiteral("XLS")), file);

    // The file header can list 109 sectors of the sector table. Each covers 128 sectors of 512
    // bytes, which reaches 7,143,424 bytes; 7 MB is 7,340,032, so a file above that has to use
    // DIFAT sectors.
    EXPECT_GT(QFileInfo(file).size(), 7 * 1024 * 1024);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray header = f.read(512);
    EXPECT_GE(qFromLittleEndian<quint32>(header.constData() + 0x48), 1u); // DIFAT sectors
    expectWorkbookRows(readXlsWorkbook(file), grid.viewRecords());
}

// From 65536 records on the list goes out as HTML tables of at most 65535 rows, in
// record order whatever the view's sorting; the first part is what gets opened.
TEST_F(GridExportTest, GridOf65536RecordsSplitsIntoTwoHtmlFiles) {
    FakeGrid grid = orderGrid(kGridRowsPerFile + 1);
    grid.view = descending(grid.records);
    chosen = path(QStringLiteral("big.xls"));
    ASSERT_TRUE(SaveGridAsXls(QStringLiteral("big"), grid));

    const QString first = path(QStringLiteral("big(1).XLS"));
    const QString second = path(QStringLiteral("big(2).XLS"));
    // Only the numbered names are written; the name picked in the dialogue is not used itself.
    EXPECT_FALSE(QFile::exists(chosen));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, first);

    const QStringList one = htmlLines(first);
    // One line for the head, one for each record and one for the tail, hence the 2.
    ASSERT_EQ(one.size(), kGridRowsPerFile + 2);
    // The title is the chosen path, the same in both parts, and not the part's own name.
    EXPECT_EQ(one.front(), expectedHtmlHead(chosen));
    EXPECT_EQ(one[1], htmlRow(0));
    EXPECT_EQ(one[2], htmlRow(1));
    EXPECT_EQ(one[kGridRowsPerFile], htmlRow(kGridRowsPerFile - 1));
    EXPECT_EQ(one.back(), kHtmlTail);
    EXPECT_FALSE(one.join(QString()).contains(QStringLiteral("secret")));
    EXPECT_FALSE(one.join(QString()).contains(QStringLiteral("숨김")));

    // The single record left over, 65535, gets a complete document of its own with head and tail.
    EXPECT_EQ(htmlLines(second),
              (QStringList{expectedHtmlHead(chosen), htmlRow(kGridRowsPerFile), kHtmlTail}));
}

struct SplitCase {
    int records;
    int rowsPerFile;
    std::vector<int> rowsInFiles;
};

TEST_F(GridExportTest, HtmlPartsHoldAtMostTheirRowsEach) {
    // 7 records at 3 a file give parts of 3, 3 and 1. An exact fit of 3 starts no empty second
    // part, and a list without records still gives one file with just head and tail.
    const SplitCase cases[] = {{0, 3, {0}}, {1, 3, {1}}, {3, 3, {3}}, {4, 3, {3, 1}}, {7, 3, {3, 3, 1}}};
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " records, " << c.rowsPerFile << " a file");
        QTemporaryDir out;
        const QStringList files = WriteGridHtml(out.filePath(QStringLiteral("list.xls")),
                                                orderGrid(c.records), QStringLiteral("XLS"), c.rowsPerFile);
        ASSERT_EQ(files.size(), qsizetype(c.rowsInFiles.size()));
        // Runs on from part to part, so a record lost or repeated at a file boundary shows as a
        // wrong row.
        int record = 0;
        for (size_t n = 0; n < c.rowsInFiles.size(); ++n) {
            // The number is added even when there is only one part.
            EXPECT_EQ(files[qsizetype(n)], out.filePath(QStringLiteral("list(%1).XLS").arg(n + 1)));
            const QStringList lines = htmlLines(files[qsizetype(n)]);
            ASSERT_EQ(lines.size(), c.rowsInFiles[n] + 2);
            for (int i = 0; i < c.rowsInFiles[n]; ++i)
                EXPECT_EQ(lines[i + 1], htmlRow(record++));
        }
    }
}

// The ending is cut at the last dot, provided that dot belongs to the file name and not to a
// folder, and the given extension is added in its own case: part 2 of a.b.xls becomes a.b(2).xls.
TEST(GridHtmlNames, PartNamesKeepTheChosenFolder) {
    const struct {
        const char* chosen;
        int part;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/home/u/목록.xls", 1, "XLS", "/home/u/목록(1).XLS"},
        {"/home/u/목록.xls", 12, "XLS", "/home/u/목록(12).XLS"},
        {"/home/u/a.b.xls", 2, "xls", "/home/u/a.b(2).xls"},
        {"/home/u/report", 1, "XLS", "/home/u/report(1).XLS"},     // no "." at all
        {"/home/u.v/report", 1, "XLS", "/home/u.v/report(1).XLS"}, // the only "." is the folder's
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridHtmlPartName(QString::fromUtf8(c.chosen), c.part, QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.expected));
}

TEST(GridHtmlNames, AlignmentWords) {
    EXPECT_EQ(HtmlAlignText(GridAlignment::Left), QStringLiteral("left"));
    EXPECT_EQ(HtmlAlignText(GridAlignment::Right), QStringLiteral("right"));
    EXPECT_EQ(HtmlAlignText(GridAlignment::Center), QStringLiteral("center"));
    EXPECT_EQ(HtmlAlignText(GridAlignment::Other), QStringLiteral("left"));
}

// What lies at the target path before the save. FolderInUse puts a folder with contents there,
// which cannot be deleted as a file.
enum class Existing { None, File, FolderInUse };

struct SaveCase {
    const char* what;
    int records;
    bool choose;
    Existing existing;
    bool answerYes;
    bool written;
    // Text of the message box expected, or null when none may appear.
    const char* box;
    bool typedWithoutExtension = false;
};

TEST_F(GridExportTest, SaveDialogueQuestionsAndRefusals) {
    const QString kOld = QStringLiteral("old contents");
    const SaveCase cases[] = {
        {"no records", 0, true, Existing::None, true, false, "자료가 없습니다."},
        {"dialog cancelled", 5, false, Existing::None, true, false, nullptr},
        {"new file", 5, true, Existing::None, true, true, nullptr},
        {"overwrite refused", 5, true, Existing::File, false, false, nullptr},
        {"overwrite accepted", 5, true, Existing::File, true, true, nullptr},
        {"name typed without its extension, overwrite refused", 5, true, Existing::File, false, false, nullptr,
         true},
        {"name typed without its extension, overwrite accepted", 5, true, Existing::File, true, true, nullptr,
         true},
        {"old file cannot be deleted", 5, true, Existing::FolderInUse, true, false,
         "기존 파일을 삭제하는데 실패하였습니다.\r\n파일이 사용중인지 수동 삭제 후 다시 저장하시기 "
         "바랍니다."},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        // A name typed without its extension is written with the export's own extension.
        const QString target = out.filePath(c.typedWithoutExtension ? QStringLiteral("list.XLS")
                                                                    : QStringLiteral("list.xls"));
        if (c.existing == Existing::File) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kOld.toUtf8());
        } else if (c.existing == Existing::FolderInUse) {
            // The folder itself bears the target's name, and the one inside keeps it from being
            // empty.
            ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
        }
        // Without its extension the chosen name is "list" while the old file is list.XLS. The
        // question has to be about the final name, or that file would be overwritten unasked.
        chosen = c.choose ? (c.typedWithoutExtension ? out.filePath(QStringLiteral("list")) : target) : QString();
        answerYes = c.answerYes;
        // One fixture serves all the cases, so the records of the case before are dropped first.
        dialogCalls.clear();
        opened.clear();
        questions.clear();
        boxes.clear();

        EXPECT_EQ(SaveTableGridAsXls(QStringLiteral("list"), orderGrid(c.records, GridViewKind::Table)),
                  c.written);

        // A grid without records is refused before the dialogue opens.
        EXPECT_EQ(dialogCalls.size(), c.records ? 1u : 0u);
        // The question comes before the attempt to delete, so the folder case expects both the
        // question and, after the yes, the message box.
        const QStringList expectedQuestions =
            c.existing == Existing::None
                ? QStringList()
                : QStringList{target + QStringLiteral(" 파일이 존재합니다.\r\n 삭제 후 저장 하시겠습니까?.")};
        EXPECT_EQ(questions, expectedQuestions);
        ASSERT_EQ(boxes.shown().size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(boxes.shown()[0].message, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("I"));
        }
        EXPECT_EQ(opened.size(), c.written ? 1u : 0u);
        if (c.written)
            expectWorkbookRows(readXlsWorkbook(target), {0, 1, 2, 3, 4});
        // After a refusal the old file must still be there with its contents untouched.
        if (c.existing == Existing::File && !c.written) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), kOld.toUtf8());
        }
        if (!c.choose)
            EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    }
}

// Each family takes only views of its own kind; a view of another kind is an error
// that reaches the calling screen.
TEST_F(GridExportTest, EachExportRoutineTakesItsOwnViewKind) {
    using Export = QString (*)(const QString&, const GridExportSource&, bool, bool, const QString&);
    const std::pair<Export, GridViewKind> routines[] = {{ExportGridXls, GridViewKind::DBTable},
                                                        {ExportBandedGridXls, GridViewKind::DBBandedTable},
                                                        {ExportTableGridXls, GridViewKind::Table}};
    const GridViewKind kinds[] = {GridViewKind::DBTable, GridViewKind::DBBandedTable, GridViewKind::Table};
    for (const auto& [routine, own] : routines) {
        for (GridViewKind kind : kinds) {
            SCOPED_TRACE(::testing::Message() << int(own) << " given " << int(kind));
            const QString file = path(QStringLiteral("kind.xls"));
            // The same path serves each pair, so a file from an earlier pass is removed before its
            // existence is tested.
            QFile::remove(file);
            if (kind == own) {
                EXPECT_EQ(routine(file, orderGrid(3, kind), false, true, QStringLiteral("XLS")), file);
                EXPECT_TRUE(QFile::exists(file));
            } else {
                EXPECT_THROW(routine(file, orderGrid(3, kind), false, true, QStringLiteral("XLS")),
                             GridExportError);
                EXPECT_FALSE(QFile::exists(file));
            }
        }
    }
    // A path is chosen here so that the wrong view kind, and not a cancelled dialogue, decides the
    // outcome.
    chosen = path(QStringLiteral("banded.xls"));
    EXPECT_THROW(SaveBandedGridAsXls(QStringLiteral("b"), orderGrid(3, GridViewKind::Table)),
                 GridExportError);
    EXPECT_TRUE(opened.empty());
}

TEST_F(GridExportTest, WorkbookTakesTheExtensionAndTheSelection) {
    FakeGrid grid = orderGrid(10);
    grid.selected = {7, 2};
    const QString other = path(QStringLiteral("list.txt"));
    // With false as the fourth argument only the selected records are written, in record order: 2,
    // then 7. The .txt ending gives way to .XLS, and the returned path is the one really written.
    EXPECT_EQ(ExportGridXls(other, grid, false, false, QStringLiteral("XLS")),
              path(QStringLiteral("list.XLS")));
    EXPECT_FALSE(QFile::exists(other));
    expectWorkbookRows(readXlsWorkbook(path(QStringLiteral("list.XLS"))), {2, 7});

    const QString same = path(QStringLiteral("same.xls"));
    // With true the selection is ignored and all ten records go out. The name stays as it is,
    // because .xls differs from XLS only in case.
    EXPECT_EQ(ExportGridXls(same, grid, false, true, QStringLiteral("XLS")), same);
    expectWorkbookRows(readXlsWorkbook(same), grid.viewRecords());
}

TEST_F(GridExportTest, UnwritableFileIsAnExportError) {
    // The folder "missing" is never created, so the file cannot be opened; workbook and HTML
    // writers must both report that with the same exception.
    EXPECT_THROW(ExportGridXls(path(QStringLiteral("missing/list.xls")), orderGrid(3), false, true,
                               QStringLiteral("XLS")),
                 GridExportError);
    EXPECT_THROW(
        WriteGridHtml(path(QStringLiteral("missing/list.xls")), orderGrid(3), QStringLiteral("XLS"), 2),
        GridExportError);
}

} // namespace

/*
 * Pins down the text of the XML requests and the way replies are read back. The request tests
 * compare whole envelopes byte for byte, and the helpers that fill them (escaping, placeholders,
 * splitting) are checked through tables of inputs and results. The reply tests build small pages,
 * parse them and check the rows, return codes and service ids taken from them, including which
 * reader throws and which returns an empty string.
 */
#include "core/link/envelope.h"
#include "core/link/reply_rows.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// The template keeps its %s marks, to be filled later. The blank before each line break and the
// one after the closing tag belong to the expected bytes, so tidying the template breaks this
// test.
TEST(Envelope, RequestEnvelopeBytes) {
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n<Mirelo> \r\n\t<Service Name=\"%s\" ID=\"%s\"> \r\n"
        "\t\t<Data Value=\"%s\" Paging=\"%s\" Proc=\"%s\" /> \r\n\t</Service> \r\n</Mirelo> ";
    EXPECT_EQ(BuildRequestEnvelope().toUtf8(), expected);
}

TEST(Envelope, AcceptEnvelopeBytes) {
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n<Mirelo> \r\n\t<Service Name=\"%s\" ID=\"%s\"> \r\n"
        "\t\t<Data> \r\n        <Accept ord_no=\"%s\" br_code=\"%s\" st_code=\"%s\" user_type=\"%s\" "
        "card_type=\"%s\" pay_type=\"%s\" charge=\"%s\" memo=\"%s\" usr_id=\"%s\" /> \r\n     </Data> \r\n"
        "\t</Service> \r\n</Mirelo> ";
    EXPECT_EQ(BuildAcceptEnvelope().toUtf8(), expected);
    // Two marks belong to the Service element and nine to Accept. Whoever fills the template must
    // supply eleven values in the order of the attributes.
    EXPECT_EQ(BuildAcceptEnvelope().count(QStringLiteral("%s")), 11);
}

TEST(Envelope, FilledCodeListRequest) {
    // The value is escaped before it goes into BuildProcRequest. U+2502 needs no escape and
    // becomes the three bytes e2 94 82 in UTF-8, four times over here.
    const QString value = XmlEscape(QStringLiteral("A2\u2502\u2502\u2502\u2502"));
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n<Mirelo> \r\n\t<Service Name=\"Proc\" ID=\"CProc\"> \r\n"
        "\t\t<Data Value=\"A2\xe2\x94\x82\xe2\x94\x82\xe2\x94\x82\xe2\x94\x82\" Paging=\"500\" "
        "Proc=\"{call SP_SYS_0205_GET_CODE_LIST(?,?,?,?,?,?,?)}\" /> \r\n\t</Service> \r\n</Mirelo> ";
    // The count 7 becomes seven question marks in the call, and 500 becomes the Paging attribute.
    EXPECT_EQ(BuildProcRequest(value, 500, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), 7).toUtf8(), expected);
}

TEST(Envelope, EmptyValueGivesEmptyAttribute) {
    // A null string must still give Value="" rather than drop the attribute, and a count of 0
    // leaves the parentheses empty.
    const QString req = BuildProcRequest(QString(), 500, QStringLiteral("SP_X"), 0);
    EXPECT_TRUE(req.contains(QStringLiteral("<Data Value=\"\" Paging=\"500\" Proc=\"{call SP_X()}\" /> \r\n")));
}

// A count of n gives n marks and n-1 commas, so 3 gives "?,?,?". Zero and negative counts both
// give an empty string.
TEST(Envelope, MakePlaceholdersTable) {
    const struct {
        int count;
        const char* expected;
    } cases[] = {{-1, ""}, {0, ""}, {1, "?"}, {3, "?,?,?"}, {9, "?,?,?,?,?,?,?,?,?"}};
    for (const auto& c : cases)
        EXPECT_EQ(MakePlaceholders(c.count), QString::fromLatin1(c.expected)) << c.count;
}

// An ampersand is escaped even where it already starts an entity, so "&lt;" becomes "&amp;lt;".
// Line breaks and tabs become numeric references because an XML parser turns the bare characters
// into blanks inside an attribute.
TEST(Envelope, EscapeTable) {
    const struct {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"a&b", "a&amp;b"},
        {"<tag>", "&lt;tag&gt;"},
        {"it's \"x\"", "it&apos;s &quot;x&quot;"},
        {"&lt;", "&amp;lt;"},
        {"", ""},
        {"김밥│2", "김밥│2"},
        {"1층\r\n뒷문\t벨", "1층&#13;&#10;뒷문&#9;벨"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlEscape(QString::fromUtf8(c.plain)), QString::fromUtf8(c.escaped)) << c.plain;
        // The round trip holds for texts that held no entity before.
        if (!QString::fromUtf8(c.plain).contains(QLatin1Char(';')))
            EXPECT_EQ(XmlUnescape(XmlEscape(QString::fromUtf8(c.plain))), QString::fromUtf8(c.plain)) << c.plain;
    }
    // "&amp;" goes first, so a doubly escaped less-than comes out plain.
    EXPECT_EQ(XmlUnescape(QStringLiteral("&amp;lt;")), QStringLiteral("<"));
}

// Text with n separators gives n+1 items. Empty items are kept, also at the end, so "a",
// separator, "b", separator gives three items, and an empty text gives one empty item.
TEST(Envelope, SplitTextTable) {
    const QString sep = kFieldSep;
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral("a") + sep + QStringLiteral("b") + sep, {"a", "b", ""}},
        {QStringLiteral("a") + sep + QStringLiteral("b"), {"a", "b"}},
        {QString(), {""}},
        {sep, {"", ""}},
        {QStringLiteral("a") + sep + QStringLiteral("b") + sep + sep, {"a", "b", "", ""}},
        {QStringLiteral("가나") + sep + QStringLiteral("다"), {"가나", "다"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(sep, c.text), c.items) << c.text.toStdString();
    EXPECT_TRUE(SplitText(QString(), QStringLiteral("a b")).isEmpty());
    // A separator of two characters yields no items at all, not even the whole text; an empty
    // separator does the same.
    EXPECT_TRUE(SplitText(QStringLiteral("ab"), QStringLiteral("a b")).isEmpty());
    QStringList into{QStringLiteral("x")};
    // SplitTextInto appends to the list and keeps what it held: "x" stays first, and the two
    // blanks in "a  b" put an empty item between "a" and "b".
    SplitTextInto(QStringLiteral(" "), QStringLiteral("a  b"), into);
    EXPECT_EQ(into, (QStringList{"x", "a", "", "b"}));
}

// The second argument becomes the value of Proc, not a list of attributes. Both arguments go in
// unescaped, so they must already be valid XML.
QString reply(const char* returnAttrs, const char* dataAttrs = "") {
    return QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service><Return ") +
           QString::fromUtf8(returnAttrs) + QStringLiteral("/><Data Proc=\"") + QString::fromUtf8(dataAttrs) +
           QStringLiteral("\"/></Service></Mirelo>");
}

// The rows of a page are the Value of each List under /Mirelo/Service/Data, exactly as looking
// them up by name finds them: no other element, no attribute of a longer or shorter name.
TEST(Envelope, ReplyRowsAreTheValuesOfTheListElements) {
    // A List without a Value still counts as a row and gives an empty string, so the number of
    // rows matches the number of direct List children.
    struct Case {
        const char* what;
        const char* data;   // the Data element's children
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"rows in order", "<List Value=\"a\"/><List Value=\"b\"/>", {"a", "b"}},
        {"no rows", "<Return Code=\"1\"/>", {}},
        {"other elements between", "<Return Code=\"1\"/><List Value=\"a\"/><Row Value=\"x\"/><List Value=\"b\"/>",
         {"a", "b"}},
        {"names that only begin or end alike", "<Lis Value=\"x\"/><Lists Value=\"y\"/><list Value=\"z\"/><List Value=\"a\"/>",
         {"a"}},
        {"a List without a Value", "<List/><List Values=\"x\" Valu=\"y\"/>", {"", ""}},
        {"the Value among other attributes", "<List No=\"1\" Value=\"a\" Value2=\"x\"/>", {"a"}},
        {"the first of two Values", "<List Value=\"a\" Value=\"b\"/>", {"a"}},
        {"text and nested Lists are not rows", "text<List Value=\"a\"><List Value=\"inner\"/></List>more", {"a"}},
        {"escapes decoded", "<List Value=\"a&amp;b&lt;c\"/>", {"a&b<c"}},
    };
    for (const Case& c : cases) {
        const std::string page =
            std::string("<Mirelo><Service><Data CurPage=\"1\">") + c.data + "</Data></Service></Mirelo>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(page.c_str())) << c.what;
        std::vector<std::string> rows;
        // The callback gets a plain character pointer; emplace_back copies the text into a string
        // of its own.
        ForEachReplyRow(doc, [&rows](const char* value) { rows.emplace_back(value); });
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// The readers differ on "0000": GetDocReturnCode returns it bare, as it does "1", while
// GetXmlErrorCode adds the message. For "-3" both return code and message joined by " : ".
TEST(Envelope, ReturnCodeReaders) {
    const struct {
        const char* attrs;
        const char* docCode;
        const char* xmlCode;
    } cases[] = {
        {"Code=\"1\" Message=\"ok\"", "1", "1"},
        {"Code=\"0000\" Message=\"ok\"", "0000", "0000 : ok"},
        {"Code=\"-3\" Message=\"없는 사용자\"", "-3 : 없는 사용자", "-3 : 없는 사용자"},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(ParseXmlPage(reply(c.attrs), doc));
        EXPECT_EQ(GetDocReturnCode(doc), QString::fromUtf8(c.docCode));
        EXPECT_EQ(GetXmlErrorCode(reply(c.attrs)), QString::fromUtf8(c.xmlCode));
    }
    pugi::xml_document noReturn;
    ASSERT_TRUE(ParseXmlPage(QStringLiteral("<Mirelo><Service/></Mirelo>"), noReturn));
    // A parsed page without a Return element throws. GetXmlErrorCode parses the text itself and
    // answers text that is no XML with an empty string.
    EXPECT_THROW(GetDocReturnCode(noReturn), XmlReadError);
    EXPECT_EQ(GetXmlErrorCode(QStringLiteral("not xml")), QString());
}

// Text that cannot be parsed gives an empty id, but a well-formed page that lacks the expected
// elements throws, so callers have to handle both.
TEST(Envelope, ServiceIdReadsProc) {
    EXPECT_EQ(GetXmlServiceID(reply("Code=\"1\"", "{call SP_A(?)}")), QStringLiteral("{call SP_A(?)}"));
    EXPECT_EQ(GetXmlServiceID(QStringLiteral("<<<")), QString());
    EXPECT_THROW(GetXmlServiceID(QStringLiteral("<Mirelo/>")), XmlReadError);
}

} // namespace

#include "customers/message_text.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBodyText, BreaksLinesAndDecodesEntitiesOnce) {
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {
        {"첫째<br>둘째", "첫째\n둘째"},
        {"a&#13;&#10;b", "a\nb"},
        {"a\r\nb\nc", "a\nb\nc"},
        {"&lt;b&gt; &amp; &apos;x&apos; &quot;y&quot;", "<b> & 'x' \"y\""},
        // Escaped twice by the server: one level stays.
        {"&amp;lt;br&amp;gt;", "&lt;br&gt;"},
        // An escaped line break is still a line break once decoded.
        {"a&amp;#13;&amp;#10;b", "a\nb"},
        {"&amp", "&amp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBodyText(QString::fromUtf8(c.body)), QString::fromUtf8(c.shown)) << c.body;
}

} // namespace

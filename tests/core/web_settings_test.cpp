/*
 * Sets the web and photo environment variables, calls applyWebSettings and reads the result from
 * the shared host and port or from the addresses built on them. A changed variable has no effect
 * on these checks until applyWebSettings runs again.
 */
#include "core/settings/web_settings.h"

#include <gtest/gtest.h>

namespace {

class WebSettingsTest : public ::testing::Test {
protected:
    // The variables go first, so that applying again puts the build settings back for later tests.
    void TearDown() override {
        qunsetenv("VELMOR_WEB");
        qunsetenv("VELMOR_PHOTO");
        applyWebSettings();
    }
};

TEST_F(WebSettingsTest, TheEnvironmentOverridesTheBuildSettings) {
    // 70000 does not fit quint16, where it would wrap to 4464.
    const struct {
        const char* name;
        const char* photoEnv; // nullptr: unset
        QString host;
        quint16 port;
    } cases[] = {
        {"build setting", nullptr, QStringLiteral(VELMOR_PHOTO_HOST), 2002},
        {"host and port", "10.0.0.5:3000", QStringLiteral("10.0.0.5"), 3000},
        {"host only keeps the default port", "photos.example", QStringLiteral("photos.example"), 2002},
        {"a port out of range keeps the default", "photos.example:70000", QStringLiteral("photos.example"),
         2002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.photoEnv)
            qputenv("VELMOR_PHOTO", c.photoEnv);
        else
            qunsetenv("VELMOR_PHOTO");
        applyWebSettings();
        EXPECT_EQ(g_PhotoHost, c.host);
        EXPECT_EQ(g_PhotoPort, c.port);
    }
}

TEST_F(WebSettingsTest, PictureAddressesAreBuiltOnTheWebHost) {
    qputenv("VELMOR_WEB", "127.0.0.1:8123");
    applyWebSettings();
    EXPECT_EQ(WebBaseUrl(), QStringLiteral("http://127.0.0.1:8123/"));
    // The folder is the code's last characters: 01 of W10001, and #?/ of 8#?/, escaped so that
    // they stay one path segment.
    EXPECT_EQ(ImageUrlBase(QStringLiteral("worker"), QStringLiteral("W10001"), 2),
              QStringLiteral("http://127.0.0.1:8123/images/worker/01/"));
    EXPECT_EQ(ImageUrlBase(QStringLiteral("goods"), QStringLiteral("8#?/"), 3),
              QStringLiteral("http://127.0.0.1:8123/images/goods/%23%3F%2F/"));
}

} // namespace

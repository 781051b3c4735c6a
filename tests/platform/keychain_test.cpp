/*
 * Takes a password with Korean letters and an ampersand through the real secret store: written,
 * read back unchanged, removed, and after that no longer found.
 */
#include "platform/secret_store.h"

#include <gtest/gtest.h>

namespace {

TEST(Keychain, RealSecretStoreRoundTrip) {
    KeychainSecretStore store(QStringLiteral("Velmor Store test"));
    ASSERT_TRUE(store.write(QStringLiteral("login-password-ZOD"), QStringLiteral("비밀&pw"))) << store.lastError().toStdString();
    EXPECT_EQ(store.read(QStringLiteral("login-password-ZOD")).value_or(QString()), QStringLiteral("비밀&pw"));
    EXPECT_TRUE(store.remove(QStringLiteral("login-password-ZOD")));
    EXPECT_FALSE(store.read(QStringLiteral("login-password-ZOD")).has_value());
}

} // namespace

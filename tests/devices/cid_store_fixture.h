#pragma once
// What every caller-ID test starts from: a standing store user of the first instance
// whose settings file lives in a folder of its own.
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class CidStoreFixture : public ::testing::Test {
protected:
    void useStoreUser() {
        ASSERT_TRUE(folder.isValid());
        ini = std::make_unique<IniFile>(folder.filePath(QStringLiteral("Velmor_env_Store.ini")));
        g_IniFile = ini.get();
        g_FirstInstance = 1;
        g_UserInfo = TUSER_INFO{};
        g_UserInfo.StoreLevel = QStringLiteral("0");
    }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> ini;
};

#pragma once
// What every caller-ID test starts from: a standing store user of the first instance
// whose settings file lives in a program folder of its own.
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"

#include <gtest/gtest.h>

class CidStoreFixture : public ::testing::Test {
protected:
    void useStoreUser() {
        ASSERT_TRUE(home.isValid());
        g_FirstInstance = 1;
        actAs(UserKind::Counsellor);
    }

    ProgramHome home;
    IniFile* const ini = home.ini.get();
};

#pragma once
// The rider window over a replaced link: a branch user of 강남지사 with every right, at a
// fixed morning, the window's requests going to the sender the test sets.
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "riders/tfrm_wor.h"
#include "tests/riders/demo_branches.h"
#include "tests/support/box_responder.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

template <class Sender>
class RiderWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setRequestSender(&sender);
        actAsBranchUser(QStringLiteral("20001"));
        Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(9, 30)));
        window = std::make_unique<Tfrm_WOR>();
        window->resize(900, 500);
    }
    void TearDown() override {
        window.reset();
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
        ClearBranchTable();
    }

    Sender sender;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_WOR> window;
};

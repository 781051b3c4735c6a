#pragma once
// Saves the program's globals and registered hosts before each test and puts them back
// after it, so no test sees what an earlier one left behind. Every test program installs
// it for every test (test_main_core.cpp, test_main_gui.cpp); fixtures need not reset these.
#include <gtest/gtest.h>
#include <memory>

class ProgramStateGuard {
public:
    ProgramStateGuard();
    ~ProgramStateGuard();
    ProgramStateGuard(const ProgramStateGuard&) = delete;
    ProgramStateGuard& operator=(const ProgramStateGuard&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// A listener that wraps every test in a guard.
class ProgramStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::unique_ptr<ProgramStateGuard> guard_;
};

void installProgramStateGuard();

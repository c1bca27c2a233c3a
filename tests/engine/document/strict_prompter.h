#pragma once

// The scripted prompter of the tests: a question that the test did not
// script fails the test, instead of being answered Yes, Retry or OK unseen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/document/prompter.h"

namespace halvoric::test {

class StrictPrompter : public ScriptedPrompter {
public:
    ~StrictPrompter() override {
        EXPECT_THAT(unscripted, ::testing::IsEmpty()) << "questions the test did not script";
    }
};

}  // namespace halvoric::test

#pragma once

#include <gtest/gtest.h>

#include "platform/text/DateFormat.h"

// Date texts depend on the device: each test fixes the locale and time zone
// and gives them back afterwards.
class FixedLocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::DateFormat::setCurrentLocale("zh_CN");
        platform::DateFormat::setCurrentTimeZone("Asia/Shanghai");
    }
    void TearDown() override {
        platform::DateFormat::setCurrentLocale("");
        platform::DateFormat::setCurrentTimeZone("");
    }
};

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ScreenLibrary.hpp"
#include "scenes/GameScreens.hpp"

// The screens the game ships, read once for the test program as the game reads them.
inline const sk::ScreenLibrary& ShippedScreens() {
    static const sk::ScreenLibrary screens = [] {
        sk::ScreenLibrary library;
        std::string error;
        EXPECT_TRUE(scenes::LoadGameScreens(SPOTKICK_ASSET_DIR, library, error)) << error;
        return library;
    }();
    return screens;
}

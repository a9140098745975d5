#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/FlagPattern.hpp"

namespace sk::ads {

// Content ratings in ascending order: a configuration's maximum admits every rating up to it.
enum class MaxAdContentRating { G, PG, T, MA };

std::string_view RatingName(MaxAdContentRating rating);

// The request configuration every advertisement request is made under.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::G;
};

// One advertisement request: the test devices it names.
struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdError {
    std::string message;
};

// What a rewarded advertisement reports as earned.
struct Reward {
    std::string type;
    double amount = 0.0;
};

struct InitializationStatus {
    bool ready = false;
};

enum class AdFormat { Interstitial, Rewarded };

// One full-screen card the local provider can serve: the game's own promotion of a team, a
// feature or the training. `rating` is the card's content rating; a card is never served under
// a configuration whose maximum is below it.
struct AdCard {
    std::string headline;
    std::string body;
    MaxAdContentRating rating = MaxAdContentRating::G;
    Color accent{0.1f, 0.35f, 0.6f, 1.f};
    std::optional<FlagPattern> flag;
    std::string callToAction;  // the line under the panel's words ("Open the shop")
};

}  // namespace sk::ads

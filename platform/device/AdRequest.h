#pragma once
#include <string>
#include <vector>

namespace tov {

// What one ad request asks of the network; made by AdRequestBuilder.
struct AdRequest {
    // "G", "PG", "T" or "MA"; empty leaves the network's default.
    std::string maxAdContentRating;
    bool tagForUnderAgeOfConsent = false;
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDevices;
};

}  // namespace tov

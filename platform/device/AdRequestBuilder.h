/*
 * Collects ad request settings through chained setters and hands out the result with build().
 */
#pragma once
#include <string>

#include "platform/device/AdRequest.h"

namespace tov {

// Builds the request handed to every ad load.
class AdRequestBuilder {
public:
    AdRequestBuilder& maxAdContentRating(std::string rating) {
        _request.maxAdContentRating = std::move(rating);
        return *this;
    }
    AdRequestBuilder& tagForUnderAgeOfConsent(bool on) {
        _request.tagForUnderAgeOfConsent = on;
        return *this;
    }
    AdRequestBuilder& tagForChildDirectedTreatment(bool on) {
        _request.tagForChildDirectedTreatment = on;
        return *this;
    }
    // Appends, so repeated calls gather ids, duplicates included, whereas the other setters
    // overwrite.
    AdRequestBuilder& addTestDevice(std::string id) {
        _request.testDevices.push_back(std::move(id));
        return *this;
    }
    // Returns a copy, so later changes to the builder do not affect requests already built.
    AdRequest build() const { return _request; }

private:
    AdRequest _request;
};

}  // namespace tov

#pragma once
#include <string>

namespace Quenby::Ads {

// One paid impression, as the ad-revenue event reports it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

}  // namespace Quenby::Ads

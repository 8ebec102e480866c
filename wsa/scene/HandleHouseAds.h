#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <string>
#include <vector>

namespace tessivo {

// One house-ad picture that shows the next of our eight apps at each enabling
// and opens its store page on a tap.
class HandleHouseAds final : public Component {
public:
    static const std::vector<std::string>& PackageIds();
    void HouseAdClicked();
    int SelectedAd() const { return selectedAd; }
    const std::string& Url() const { return url; }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> m_sprites; // one per app, in the order of PackageIds
    int selectedAd = 1;                 // the next app to show, 1 to 8
    std::string url;                    // the package id shown; empty before the first showing
    Connections m_connections;
};

} // namespace tessivo

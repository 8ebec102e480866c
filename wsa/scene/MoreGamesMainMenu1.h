#pragma once

#include "wsa/scene/MoreGamesMainMenu.h"

#include <string>
#include <vector>

namespace tessivo {

// "MoreGamesOfflineFinal": the games that ship with the app and their icons,
// 16 and 15 to a page; the kids' tab only once its icons have arrived.
class MoreGamesMainMenu1 final : public MoreGamesMainMenu {
public:
    MoreGamesMainMenu1();
    static const PropertyTable& Properties();

protected:
    const std::vector<SpotAdDetails>& ParentList() const override;
    bool BuildsChildTab() const override;
    void Enabled() override;
    bool OnePageHidesForGood() const override { return false; }
    void BannerTaken() override;
    void OpenBannerGame() override;

private:
    std::string m_bannerGame; // the game that carried the frame at the tap
};

} // namespace tessivo

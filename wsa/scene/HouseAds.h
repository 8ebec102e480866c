#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class RectTransform;

// A row of our other games' icons, one cell per game of the catalogue's shown
// list, cloned from an inactive cell and named by the game's id; a tap on a
// cell asks the store question for that game (or says there is no connection).
// The row is built once, before its first frame: games that arrive later are
// not added.
class SpotAdIconRow : public OrientationFollower {
public:
    struct Sizing {
        float perIcon = 0, startExtra = 0, resizeExtra = 0, height = 0;
    };

    void OnGameIconClick(GameObject& cell);
    // The games the row shows, in order.
    std::vector<std::string> Games();
    float Width();

protected:
    SpotAdIconRow(std::string question, bool skipPresent, Sizing sizing)
        : m_question(std::move(question)), m_skipPresent(skipPresent), m_sizing(sizing) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

    template <typename C>
    static PropertyTable RowProperties()
    {
        using P = PropertyOf<C>;
        using Object = Link<GameObject> C::*;
        return { P::Path("Content", static_cast<Object>(&C::Content)), P::Path("DummyContent", static_cast<Object>(&C::DummyContent)),
                 P::Path("ScrollRect", static_cast<Link<RectTransform> C::*>(&C::ScrollRect)) };
    }

    Link<GameObject> Content, DummyContent;
    Link<RectTransform> ScrollRect;

private:
    void SetWidth(float extra);

    std::string m_question;
    bool m_skipPresent;
    Sizing m_sizing; // perIcon 0: the row keeps the size its template gives it
    Connections m_taps;
    std::uint64_t m_dumpId = 0;
};

// The store question for a game, or "no connection"; the opener writes the
// game's id right after opening it, as the popup expects.
void AskAboutGame(Component& owner, const std::string& question, const std::string& gameId);

// Placing the strips on a screen; none while ads are removed or nothing may show.
namespace HouseAdSpawner {
// Once per screen root: a second call returns the strip the first placed.
GameObject* SpawnLevelCompleteBannerAds(GameObject& root);
// A new strip at each call.
GameObject* SpawnGameplayBannerAds(GameObject& parent);
} // namespace HouseAdSpawner

void RegisterHouseAdComponents();

} // namespace tessivo

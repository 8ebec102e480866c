#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "profile/GameDataType.h"

namespace tessivo {

class Text;

// A live counter: the coin total at once when it counts coins, then every new
// value of its kind the profile reports. curruntText is its own label unless
// the template names another.
class TextStatusUpdater final : public Component {
public:
    GameDataType curruntDataType = GameDataType::Coin;
    Link<Text> curruntText;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameDataUpdated(GameDataType kind, int value);
    Text* Label();

    Connection m_updated;
};

} // namespace tessivo

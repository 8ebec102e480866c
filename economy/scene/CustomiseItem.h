#pragma once

#include "economy/CustomiseKind.h"
#include "economy/ProductType.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>
#include <vector>

namespace tessivo {

class Button;
class Text;

// One cell of the customise shop: an item of the catalogue with the control
// that says what the player can do with it: selected (checkOn), select it
// (checkOff), unlock it by a video, or unlock it for coins. Showing a cell
// only switches controls on; whoever refreshes it after a change hides the
// one that no longer applies.
class CustomiseItem : public Component {
public:
    enum class Control { CheckOn, CheckOff, Video, Coin };

    virtual CustomiseKind Kind() const = 0;
    int ItemId() const { return m_itemId; }
    int Price() const { return m_coins; }

    void disableVideoBtn() { Hide(m_video); }
    void disableCoinsBtn() { Hide(m_coin); }
    virtual void disableCheckOnBtn() { Hide(m_checkOn); }
    virtual void disableCheckOffBtn() { Hide(m_checkOff); }

    Button* ButtonOf(Control control);
    // The controls shown now, by name ("checkOn", "video", ...), for the driver's dump.
    std::vector<std::string> ShownControls() const;

    static const PropertyTable& BaseProperties();

protected:
    // Shows the state of the item: granted when it is owned from the start
    // but not yet; moved to the top of its list when selected and first.
    void ShowState(int id, ProductType type, int coins, bool first);
    virtual void ShowSelectedLook(bool selected) = 0;
    static void Hide(Link<GameObject>& link, GameObject& owner);
    void Hide(Link<GameObject>& link) { Hide(link, Owner()); }
    void Show(Link<GameObject>& link);

    Link<GameObject> m_checkOn, m_checkOff, m_video, m_coin;
    Link<Text> m_coinTxt;

private:
    int m_itemId = 0;
    int m_coins = 0;
};

} // namespace tessivo

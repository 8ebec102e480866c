#include "economy/scene/BlockCustomizer.h"

#include "economy/BlockLooks.h"
#include "economy/CustomiseKind.h"
#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "profile/UserProfile.h"

namespace tessivo {

namespace {
// The pictures at a position of a skin list; none outside it.
const std::vector<std::string>* PicturesAt(const std::vector<CustomizeBlocks>& list, int position)
{
    return position >= 0 && position < static_cast<int>(list.size()) ? &list[position].blockImage : nullptr;
}

void Refill(std::vector<std::string>& target, const std::vector<CustomizeBlocks>& source, int position)
{
    // A skin position the lists do not reach leaves the boards' pictures as they are.
    if (const auto* pictures = PicturesAt(source, position))
        target = *pictures;
}
} // namespace

void BlockCustomizer::OnEnable()
{
    m_connections.Add(CustomizeShopEvents::OnBlockChanged, [this] { Repaint(); });
    Repaint();
}

void BlockCustomizer::OnDisable() { m_connections.Clear(); }

void BlockCustomizer::Repaint()
{
    Image* image = Owner().GetComponent<Image>();
    if (image && image->Sprite() == "Gift_9")
        return;
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->_UserProfileData)
        return;
    const int position = profile->CurrentItem(CustomiseKind::Block);
    if (position < 0)
        return;
    if (image && image->Sprite().find("White") == std::string::npos) {
        const auto& skins = profile->thisMode == GameMode::ClassicHexa ? profile->gameplayThemeData.HexaBlocksDataList
                                                                       : profile->gameplayThemeData.SquareBlocksDataList;
        const auto colour = ColourIndexOf(image->Sprite());
        const auto* pictures = PicturesAt(skins, position);
        // A colour the skin has no picture for keeps the cell's look.
        if (colour && pictures && *colour >= 0 && *colour < static_cast<int>(pictures->size()))
            image->SetSprite((*pictures)[*colour]);
    }
    Refill(BlockLooks::square, profile->customizedBlocks, position);
    Refill(BlockLooks::hexa, profile->hex_customizedBlocks, position);
}

const PropertyTable& BlockCustomizer::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo

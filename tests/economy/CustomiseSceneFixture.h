#pragma once

#include "profile/scene/ProfileSceneFixture.h"

#include "core/SettingKeys.h"
#include "economy/CustomiseKind.h"
#include "economy/scene/CustomizeShopPopup.h"
#include "economy/scene/EconomyScene.h"
#include "profile/EnUsFormat.h"

#include <string>
#include <vector>

namespace tessivo::test {

// The profile's scene with the shop's components registered and the shipped
// catalogue and board looks; helpers set what is owned and selected.
class CustomiseSceneFixture : public ProfileSceneFixture {
protected:
    CustomiseSceneFixture() { RegisterEconomyComponents(); }

    // Owned ids of a kind and the stored selection keys; the rest of the
    // kind's keys are removed.
    void Own(CustomiseKind kind, std::vector<std::string> ids, const std::vector<std::pair<int, std::string>>& keys)
    {
        profile->OwnedList(kind) = std::move(ids);
        for (int id = 0; id < profile->CatalogueSize(kind); ++id)
            settings.Delete(Key(kind, id));
        for (const auto& [id, value] : keys)
            settings.Set(Key(kind, id), value);
    }
    static SettingKey<std::string> Key(CustomiseKind kind, int id) { return InfoOf(kind).statusKey(id); }
};

} // namespace tessivo::test

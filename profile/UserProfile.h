#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "core/Random.h"
#include "economy/CustomiseData_Scriptable.h"
#include "economy/CustomiseKind.h"
#include "economy/ThemeData_Scriptable.h"
#include "economy/Origin.h"
#include "profile/CoinType.h"
#include "profile/GameDataType.h"
#include "profile/GameMode.h"
#include "profile/UserProfileData.h"
#include "profile/UserProfileStore.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tessivo {

// The profile manager: owns the saved record for the run and is the one way in
// for coins, powers, best scores and owned items. Also holds the run-time
// state everyone shares (mode and board size of the next game, pictures).
class UserProfile : public UserProfileStore {
    static inline Event<GameDataType, int> s_gameDataUpdated; // raised here only; others connect to the sink below
    static inline Event<> s_saveFailed;

public:
    // The first profile made provides itself; Instance() is empty again once it is gone.
    static UserProfile* Instance() { return Locator::Find<UserProfile>(); }

    // Placements of the rescue videos, counted apart from the others.
    static constexpr int RescueTimePopupPlacement = 16;
    static constexpr int GiftRescuePopUpPlacement = 23;

    // Loads or creates the record and sets the default customisation.
    explicit UserProfile(CustomiseData_Scriptable catalogue = CustomiseData_Scriptable::Load(),
                         ThemeData_Scriptable looks = ThemeData_Scriptable::Load());
    ~UserProfile();
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    // A new coin balance (Coin, balance).
    static inline Sink<GameDataType, int> OnGameDataUpdatedEvent { s_gameDataUpdated };
    // A save failed (a full disk) after the last one that worked.
    static inline Sink<> OnSaveFailedEvent { s_saveFailed };

    // As the record's store: a save that fails leaves the record in memory,
    // pending, and every later save writes it whole again.
    bool Save(const UserProfileData& record) override;
    // Writes the record again when its last save failed; true when the file is up to date.
    bool RetrySave();
    bool SavePending() const { return m_savePending; }

    void OnEnable();

    std::unique_ptr<UserProfileData> _UserProfileData;
    CustomiseData_Scriptable customiseData;
    ThemeData_Scriptable gameplayThemeData;
    // The skin pictures the boards take their cells from, per board shape, indexed like the catalogue.
    std::vector<CustomizeBlocks> customizedBlocks;
    std::vector<CustomizeBlocks> hex_customizedBlocks;
    std::string themeImage; // sprite resource of the selected theme
    GameMode thisMode = GameMode::ClassicSquare;
    int row = 9;
    int column = 9;
    Origin origin = Origin::none;
    bool isNotchDevice = false;
    std::string PlatForm;
    std::string RateUsURL;
    int RateUsCountOnLevelComplete = 0; // the rate popups' rate buttons start it again
    bool isNativePopupOpens = false;
    std::string defaultPhoto = "DefaultPhoto";
    std::string OtherPlayerDefaultImage = "OtherPlayerDefault";
    std::string playerDisplayImage = defaultPhoto;
    std::string playerAvatarImage = defaultPhoto;
    std::string defaultNativeShareBanner = "NativeShareBanner";
    int lastTotalScore = 0;
    int LastUnlockLevel = 0;
    int multiplayer_betCoinValue = 50; // the stake of a multiplayer game, from the stored setting
    bool returnToMainMenu = false;
    bool FlagforColor = false;

    // Record access.
    int UserBestScore_Square();
    int UserBestScore_Hexa();
    void SetUserBestScore_Square(int score);
    void SetUserBestScore_Hexa(int score);
    int GetTotalCoin() const;
    void UpdateTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    void SetTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    void UpdateTotalCoinInBackEnd(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    // As the record's store: coins the cloud added tell the balance's listeners.
    void CoinsAdded(const UserProfileData& record) override;
    void setTotalCoinsFromDataBase();
    void OnSpentCoinUpdate(const std::string& location, int valueSpent);
    int GetPowerCount(GameDataType powerId) const;
    void UpdatePowerCount(GameDataType powerId, int updateCount);
    void SetPowerCount(GameDataType powerId, int count);
    // The game hands over its final score when its screen closes.
    void UpdateGameplayScore(int totalScore);
    void GetUserDataFromXML();

    // Owned items and pictures.
    void SetCustomiseDefaultDataOnLaunch();
    void setThemeData(const ThemeDetails& theme);
    void setBlockData(const CustomizeBlockDetails& block);
    void setAvatarData(const AvatarDetails& avatar);
    void ThemeImageContainer();
    // The current item of a kind: the first of the catalogue that is owned and
    // whose stored selection is "1"; -1 when none is.
    int CurrentItem(CustomiseKind kind) const;
    bool IsOwned(CustomiseKind kind, int id) const;
    std::vector<std::string>& OwnedList(CustomiseKind kind) const;
    int CatalogueSize(CustomiseKind kind) const;
    // Through the record's AddToEnabled... of the kind: saved and sent unless owned already.
    void AddOwned(CustomiseKind kind, int id);
    // A coin unlock as one change of the record: false, and nothing changed,
    // when the balance is below the price. The balance's listeners are told
    // later, by whoever unlocked (CoinBalanceChanged).
    bool UnlockForCoins(CustomiseKind kind, int id, int price);
    void CoinBalanceChanged() { setTotalCoinsFromDataBase(); }
    std::string GetProfilePicture() const;
    std::string getPlayerProfileForRed() const;

    bool isInternetAvailable() const;
    void OnRateus();

    // Lifetime counters in the stored settings; reset zeroes them and does nothing else.
    void UpdateTotalAdsSeen(bool reset, int mPlacement);
    void UpdateTotalAdBannerClicked(bool reset);
    void UpdateTotalInterestitialAdsClicked(bool reset);
    void UpdateTotalInApps(bool reset);
    void UpdateTotalPlayedDays(bool reset);
    int GetTotalAdsSeen() const;
    int GetTotalAdBannerClicked() const;
    int GetTotalInApps() const;
    int GetShopOpenCount() const;
    int GetTotalPlayedDays() const;

    // The screen brightness the device's settings report, 0 to 255.
    static int GetDeviceBrightness();

    // Swaps from the last element down: element i with one picked from [i, count).
    template <typename T>
    static void ShuffleGenericList(std::vector<T>& list)
    {
        Random random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (std::size_t i = list.size(); i-- > 0;) {
            const std::size_t j = i + random.Below(static_cast<std::uint32_t>(list.size() - i));
            std::swap(list[i], list[j]);
        }
    }

private:
    bool Owns(const std::vector<std::string>& owned, int id) const;
    template <typename Item>
    void SetDefaultStatus(const Item& item, const std::vector<std::string>& owned, SettingKey<std::string> (*statusKey)(int));
    void KeepAsideUnreadableSave(const std::string& path, const std::string* text, const char* reason);

    bool m_savePending = false;
};

} // namespace tessivo

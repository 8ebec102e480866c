/*
 * Holds the player's record for the run and is where the game reads and changes it. Construction
 * loads the record, or starts a fresh one after setting an unusable file aside, and then applies
 * the default items; OnEnable handles the theme picture and the rating flags kept per version. The
 * record uses this object as its store, so its saves arrive in Save, which remembers a failure
 * until a later write works. What is owned lives in the record, while which item is selected lives
 * in the stored settings, and CurrentItem joins the two.
 */
#include "profile/UserProfile.h"

#include "core/AppServices.h"
#include "core/DeviceSettings.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "core/StorePage.h"
#include "profile/Amounts.h"
#include "profile/DataEncryptor.h"
#include "profile/EnUsFormat.h"
#include "services/links/AnalyticsLink.h"
#include "services/links/ConnectivityLink.h"
#include "tournament/links/TournamentLink.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

UserProfile::UserProfile(CustomiseData_Scriptable catalogue, ThemeData_Scriptable looks)
    : customiseData(std::move(catalogue)), gameplayThemeData(std::move(looks))
{
    // The boards' skin pictures are the looks' own lists.
    customizedBlocks = gameplayThemeData.SquareBlocksDataList;
    hex_customizedBlocks = gameplayThemeData.HexaBlocksDataList;
    Locator::ProvideFirst<UserProfile>(this);
    PlatForm = "Google";
    // The desktop opens only web links: the rate buttons go to the store's web page of the app.
    RateUsURL = StorePage::WebPage();
    // Number and date text never follows the device's language here (EnUsFormat).
    GetUserDataFromXML();
    // Needs the record loaded just above, because default statuses are given only to items found
    // in its owned lists.
    SetCustomiseDefaultDataOnLaunch();
}

UserProfile::~UserProfile() { Locator::Withdraw(this); }

void UserProfile::OnEnable()
{
    ThemeImageContainer();
    auto& settings = Locator::Get<Settings>();
    const std::string version = Locator::Get<AppServices>().Version();
    if (settings.GetString("CurrentVersion") != version) {
        // A new version asks for a rating again.
        settings.BeginBatch();
        settings.SetString("CurrentVersion", version);
        settings.SetInt("RateUsDone", 0);
        settings.SetInt("DoShowRateUs", 0);
        settings.SetInt("FeedBackGiven", 0);
        settings.EndBatch();
    }
    // A tutorial flag of 1 implies that level mode was played, so the second flag is brought into
    // line when it is still 0.
    if (settings.GetInt("LevelMode_TutorialHelp") == 1 && settings.GetInt("LevelModePlayed") == 0)
        settings.SetInt("LevelModePlayed", 1);
}

namespace {

// Every unreadable save is kept: UserData.xml.corrupt, then .corrupt.2 up to
// .corrupt.5; once all are taken, the oldest makes room.
std::string FreeAsideName(const std::string& path)
{
    namespace fs = std::filesystem;
    constexpr int kKept = 5;
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int i = 1; i <= kKept; ++i) {
        const std::string name = path + ".corrupt" + (i == 1 ? std::string() : "." + EnUsFormat::Integer(i));
        std::error_code ec;
        // symlink_status looks at the name itself, so even a link whose target is gone counts as
        // taken.
        if (!fs::exists(fs::symlink_status(name, ec)))
            return name;
        const auto time = fs::last_write_time(name, ec);
        // A name whose time cannot be read is passed over here; if that happens to all five, the
        // plain ".corrupt" name is the one reused.
        if (!ec && time < oldestTime) {
            oldest = name;
            oldestTime = time;
        }
    }
    if (oldest.empty())
        oldest = path + ".corrupt";
    std::error_code ec;
    fs::remove_all(oldest, ec); // a folder moved aside earlier would not be replaced by a rename
    return oldest;
}

} // namespace

// Gets the bad file out of the way before a later save can write over it. Moving is tried first;
// if that fails, the text already read is written under the new name. A null text means nothing
// could be read, so the move is then the only chance. The fresh profile starts whether or not this
// works.
void UserProfile::KeepAsideUnreadableSave(const std::string& path, const std::string* text, const char* reason)
{
    const std::string aside = FreeAsideName(path);
    bool kept = Files::MoveAside(path, aside);
    if (!kept && text)
        kept = Files::WriteAtomically(aside, *text);
    const std::string name = std::filesystem::path(aside).filename().string();
    if (kept)
        Log::Error("UserData.xml ", reason, "; kept aside as ", name, ", starting a fresh profile");
    else
        Log::Error("UserData.xml ", reason, " and could not be kept aside; starting a fresh profile");
}

// Loads at most once: with a record present it returns immediately, so getters may call it freely.
// A missing or empty file leads quietly to a fresh record, while an unreadable, undecipherable or
// malformed one is set aside first.
void UserProfile::GetUserDataFromXML()
{
    if (_UserProfileData)
        return;
    auto& settings = Locator::Get<Settings>();
    const std::string path = UserProfileData::FilePath();
    auto result = XmlToClass::xmlToClass<UserProfileData>(UserProfileData::FileName, Locator::Get<AppServices>().PersistentDataPath());
    const std::string& stored = result.storedText;
    switch (result.failure) {
    case XmlToClass::Failure::None:
        // Files of earlier versions are plain XML: encipher them once, as they are.
        // Cipher text is never enciphered again, whatever the flag says.
        if (!DataEncryptor::IsBase64(stored)) {
            const auto cipher = DataEncryptor::Encrypt(stored);
            if (!cipher || !Files::WriteAtomically(path, *cipher))
                Log::Error("could not encipher the plain UserData.xml; it stays readable as it is");
        }
        settings.SetInt("DataEncryptorFlag", 1);
        // Only the record is moved out of the result; the stored text was needed before this, for
        // the enciphering step.
        _UserProfileData = std::make_unique<UserProfileData>(std::move(*result.record));
        _UserProfileData->SetStore(this);
        // The record is written again only when mending returns true; otherwise loading ends
        // without this extra write.
        if (_UserProfileData->MendLoadedValues())
            _UserProfileData->UserProfileDataClassToXml(false);
        return;
    case XmlToClass::Failure::Missing:
    case XmlToClass::Failure::Empty:
        break;
    case XmlToClass::Failure::Unreadable:
        KeepAsideUnreadableSave(path, nullptr, "cannot be read");
        break;
    case XmlToClass::Failure::Undecipherable:
        KeepAsideUnreadableSave(path, &stored, "cannot be deciphered");
        break;
    case XmlToClass::Failure::Malformed:
        KeepAsideUnreadableSave(path, &stored, "cannot be parsed");
        break;
    }
    // Every outcome except a successful load ends up here, since that one has already returned.
    settings.SetInt("DataEncryptorFlag", 1);
    _UserProfileData = std::make_unique<UserProfileData>(false, customiseData, this);
}

// Loads the record on demand, unlike the setters and coin methods below, which expect it to be
// there already.
int UserProfile::UserBestScore_Square()
{
    GetUserDataFromXML();
    return _UserProfileData->_UserBestScore_Square;
}

int UserProfile::UserBestScore_Hexa()
{
    GetUserDataFromXML();
    return _UserProfileData->_UserBestScore_Hexa;
}

// Changes the value in memory only; nothing is saved or announced by this call.
void UserProfile::SetUserBestScore_Square(int score) { _UserProfileData->_UserBestScore_Square = score; }
void UserProfile::SetUserBestScore_Hexa(int score) { _UserProfileData->_UserBestScore_Hexa = score; }

int UserProfile::GetTotalCoin() const { return _UserProfileData->_TotalCoins; }

void UserProfile::UpdateTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin)
{
    SetTotalCoin(countsToUpdate, coinType, coinsFromAdmin);
}

// Changes the record first and raises the event afterwards, so listeners receive the resulting
// balance and not the amount added or taken.
void UserProfile::SetTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin)
{
    _UserProfileData->setTotalCoinsInDatabase(countsToUpdate, coinType, coinsFromAdmin);
    s_gameDataUpdated.Invoke(GameDataType::Coin, _UserProfileData->_TotalCoins);
}

// Logs and raises the failure event only on the first failure in a row. With fail, fail, success,
// fail, listeners hear of it twice: at the first and the last.
bool UserProfile::Save(const UserProfileData& record)
{
    if (UserProfileStore::Save(record)) {
        if (m_savePending)
            Log::Info("the profile is saved again");
        m_savePending = false;
        return true;
    }
    if (!m_savePending) {
        // Set before the event is raised, so a listener that tries to save again and fails does
        // not raise it a second time.
        m_savePending = true;
        Log::Error("the profile cannot be saved; it is kept in memory and tried again");
        s_saveFailed.Invoke();
    }
    return false;
}

// The order of the tests matters: with nothing pending, or no record yet, it answers true without
// touching the file.
bool UserProfile::RetrySave() { return !m_savePending || !_UserProfileData || Save(*_UserProfileData); }

void UserProfile::CoinsAdded(const UserProfileData& record) { s_gameDataUpdated.Invoke(GameDataType::Coin, record._TotalCoins); }

// Same change as SetTotalCoin but without telling the listeners; setTotalCoinsFromDataBase can
// announce the balance later.
void UserProfile::UpdateTotalCoinInBackEnd(int countsToUpdate, CoinType coinType, bool coinsFromAdmin)
{
    _UserProfileData->setTotalCoinsInDatabase(countsToUpdate, coinType, coinsFromAdmin);
}

void UserProfile::setTotalCoinsFromDataBase()
{
    s_gameDataUpdated.Invoke(GameDataType::Coin, _UserProfileData->_TotalCoins);
}

// Reports the spending to analytics, if that link is present, and leaves the balance alone.
void UserProfile::OnSpentCoinUpdate(const std::string& location, int valueSpent)
{
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogVirtualCurrencySpent("Coin", location, valueSpent);
}

// Only the rotate and bomb powers have a count in the record; any other kind reads as a fixed 3.
int UserProfile::GetPowerCount(GameDataType powerId) const
{
    switch (powerId) {
    case GameDataType::RotatePower:
        return _UserProfileData->_RotatePowerCount;
    case GameDataType::BombPower:
        return _UserProfileData->_BombPowerCount;
    default:
        return 3;
    }
}

void UserProfile::UpdatePowerCount(GameDataType powerId, int updateCount)
{
    // The test keeps that fixed 3 of the other kinds from being used as a starting count.
    if (powerId == GameDataType::RotatePower || powerId == GameDataType::BombPower)
        SetPowerCount(powerId, AddSaturated(GetPowerCount(powerId), updateCount));
}

void UserProfile::SetPowerCount(GameDataType powerId, int count)
{
    if (powerId == GameDataType::RotatePower)
        _UserProfileData->SetRotatePowerCountInDatabase(count);
    else if (powerId == GameDataType::BombPower)
        _UserProfileData->SetBombPowerCountInDatabase(count);
}

// Keeps two highs apart: the best score in the record and the tournament score in the settings.
// Each is compared on its own, so one may rise while the other stays. Only a strictly higher score
// counts: with a best of 500, another 500 writes nothing, while 520 replaces it.
void UserProfile::UpdateGameplayScore(int totalScore)
{
    const bool hexa = thisMode == GameMode::ClassicHexa;
    const int best = hexa ? UserBestScore_Hexa() : UserBestScore_Square();
    lastTotalScore = totalScore;
    if (best < totalScore) {
        if (hexa)
            _UserProfileData->_UserBestScore_Hexa = totalScore;
        else
            _UserProfileData->_UserBestScore_Square = totalScore;
        _UserProfileData->UpdateUserBestScore(hexa);
    }
    auto& settings = Locator::Get<Settings>();
    // The key's spelling is part of the stored settings; changing it would leave the scores
    // already stored behind.
    const char* key = thisMode != GameMode::ClassicSquare ? "Tournament_HexaScore" : "Tournament_SqureScore";
    if (settings.GetInt(key) < lastTotalScore) {
        settings.SetInt(key, lastTotalScore);
        if (auto* tournament = Locator::Find<TournamentLink>())
            tournament->UpdateUserBestScoreEntry();
    }
}

// Owned ids are stored as decimal text, so the id is formatted before the search: 7 matches "7"
// but not "07".
bool UserProfile::Owns(const std::vector<std::string>& owned, int id) const
{
    return std::find(owned.begin(), owned.end(), EnUsFormat::Integer(id)) != owned.end();
}

void UserProfile::SetCustomiseDefaultDataOnLaunch()
{
    auto& settings = Locator::Get<Settings>();
    // The stored flag limits this to the first launch; running it again would overwrite the
    // player's own selection with the defaults.
    if (settings.GetInt("CustomiseSetup") == 0) {
        settings.BeginBatch();
        settings.SetInt("CustomiseSetup", 1);
        for (const auto& theme : customiseData.ThemeDataList)
            setThemeData(theme);
        for (const auto& block : customiseData.BlockDataList)
            setBlockData(block);
        for (const auto& avatar : customiseData.AvatarDataList)
            setAvatarData(avatar);
        settings.EndBatch();
    }
    // Runs on every launch, as the picture itself is not taken from the settings. The id doubles
    // as an index, which CurrentItem keeps below the list's size; -1 means no avatar is selected
    // and the picture stays.
    if (const int avatar = CurrentItem(CustomiseKind::Avatar); avatar >= 0)
        playerAvatarImage = customiseData.AvatarDataList[avatar].AvatarImage;
}

// Although the method is const, the list returned is the record's own and can be changed. Adding
// to it directly would bypass AddOwned and UnlockForCoins, which go through the record's methods.
std::vector<std::string>& UserProfile::OwnedList(CustomiseKind kind) const
{
    UserProfileData& record = *_UserProfileData;
    return kind == CustomiseKind::Theme ? record._EnableTheme : kind == CustomiseKind::Block ? record._EnableBlock : record._EnableAvatar;
}

int UserProfile::CatalogueSize(CustomiseKind kind) const
{
    const auto& c = customiseData;
    return static_cast<int>(kind == CustomiseKind::Theme ? c.ThemeDataList.size()
                            : kind == CustomiseKind::Block ? c.BlockDataList.size() : c.AvatarDataList.size());
}

void UserProfile::AddOwned(CustomiseKind kind, int id)
{
    if (kind == CustomiseKind::Theme)
        _UserProfileData->AddToEnabledThemes(id);
    else if (kind == CustomiseKind::Block)
        _UserProfileData->AddToEnabledBlocks(id);
    else
        _UserProfileData->AddToEnabledAvatars(id);
}

bool UserProfile::IsOwned(CustomiseKind kind, int id) const { return Owns(OwnedList(kind), id); }

int UserProfile::CurrentItem(CustomiseKind kind) const
{
    const auto& settings = Locator::Get<Settings>();
    const std::string key = InfoOf(kind).statusKey;
    // Ids are list positions, so the catalogue order is the order of the ids.
    for (int id = 0; id < CatalogueSize(kind); ++id)
        if (IsOwned(kind, id) && settings.GetString(key + EnUsFormat::Integer(id), "0") == "1")
            return id;
    return -1;
}

bool UserProfile::UnlockForCoins(CustomiseKind kind, int id, int price)
{
    // Indexed by the numeric value of CustomiseKind, so the entries must stay in the same order as
    // that enum.
    static constexpr UserProfileData::fieldToUpdateInAWS fields[] = {
        UserProfileData::fieldToUpdateInAWS::theme, UserProfileData::fieldToUpdateInAWS::block, UserProfileData::fieldToUpdateInAWS::avatar,
    };
    return _UserProfileData->BuyOwned(OwnedList(kind), fields[static_cast<int>(kind)], id, price);
}

// Only owned default items get a status, and those are in the owned list already.
template <typename Item>
void UserProfile::SetDefaultStatus(const Item& item, const std::vector<std::string>& owned, const char* statusKey)
{
    if (!IsOwnedFromStart(item.productType) || !Owns(owned, item.Id))
        return;
    // Only DefaultOn starts out selected; an owned default item of another type is stored as "0".
    Locator::Get<Settings>().SetString(statusKey + EnUsFormat::Integer(item.Id), item.productType == ProductType::DefaultOn ? "1" : "0");
}

void UserProfile::setThemeData(const ThemeDetails& theme) { SetDefaultStatus(theme, _UserProfileData->_EnableTheme, "statusTheme"); }

void UserProfile::setBlockData(const CustomizeBlockDetails& block) { SetDefaultStatus(block, _UserProfileData->_EnableBlock, "statusBlock"); }

void UserProfile::setAvatarData(const AvatarDetails& avatar) { SetDefaultStatus(avatar, _UserProfileData->_EnableAvatar, "statusAvatar"); }

// Finds the selected theme, stores its id and derives the picture name from it: id 2 gives
// "CustomiseThemeImages/Theme_2". With no selection it returns before either is touched, so id and
// picture stay in step.
void UserProfile::ThemeImageContainer()
{
    const int theme = CurrentItem(CustomiseKind::Theme);
    if (theme < 0) {
        // Keeps the previous picture; the shop always leaves one theme selected.
        Log::Warning("no owned theme is selected; the theme picture is left as it was");
        return;
    }
    Locator::Get<Settings>().SetInt("ThemeIDForLoading", theme);
    themeImage = "CustomiseThemeImages/Theme_" + EnUsFormat::Integer(theme);
}

// The avatar wins over the display picture. defaultPhoto stands for "nothing chosen", so when both
// equal it, that placeholder is returned.
std::string UserProfile::GetProfilePicture() const
{
    if (playerAvatarImage != defaultPhoto)
        return playerAvatarImage;
    if (playerDisplayImage != defaultPhoto)
        return playerDisplayImage;
    return playerAvatarImage;
}

// Follows the same choice as GetProfilePicture, but swaps the placeholder for the one used for
// other players.
std::string UserProfile::getPlayerProfileForRed() const
{
    const std::string picture = GetProfilePicture();
    return picture == defaultPhoto ? OtherPlayerDefaultImage : picture;
}

// Without a connectivity link the answer is false, so callers treat that case as offline.
bool UserProfile::isInternetAvailable() const
{
    auto* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}

void UserProfile::OnRateus()
{
    Locator::Get<AppServices>().OpenURL(RateUsURL);
    // Set as soon as the page is requested, whatever the player does there; OnEnable clears it
    // when the version changes.
    Locator::Get<Settings>().SetInt("RateUsDone", 1);
}

int UserProfile::GetDeviceBrightness() { return Locator::Get<DeviceSettings>().Brightness(); }

} // namespace tessivo

/*
 * Ties each stored name to a type and a default, so that readers and writers of a setting share
 * one definition. The fixed keys are inline constants, one object each across the program; the
 * functions at the end build a key on each call from a number or a name. The constant's own name
 * is free to change, but the quoted one is what finds a player's value. Flags are ints because
 * SettingKey accepts no bool, and no fixed key here holds a float.
 */
#pragma once

#include "core/SettingKey.h"

#include <string>
#include <string_view>
#include <vector>

// Every stored setting of the game, with its type and its one default. The
// names are the ones in players' settings files: never rename one.
namespace tessivo::setting {

// The data folder
inline const SettingKey<std::string> DataEraseEndDate { "DataEraseEndDate", "NULL" };
// A flag held as an int: 0 is what it reads as until something is stored.
inline const SettingKey<int> IsRequiredToLogoutFB { "IsRequiredToLogoutFB", 0 };

// Profile, counters and sessions
inline const SettingKey<int> AchievementDataUpdated { "AchievementDataUpdated", 0 };
// The stored name starts in lower case while the constant does not. Look for the quoted form when
// searching a settings file.
inline const SettingKey<int> CurrentSessionCount { "currentSessionCount", 0 };
inline const SettingKey<std::string> CurrentVersion { "CurrentVersion", "" };
inline const SettingKey<int> CustomiseSetup { "CustomiseSetup", 0 };
inline const SettingKey<int> DataEncryptorFlag { "DataEncryptorFlag", 0 };
inline const SettingKey<int> DoShowRateUs { "DoShowRateUs", 0 };
inline const SettingKey<int> FeedBackGiven { "FeedBackGiven", 0 };
// Separate from IsMultiplayerEnabledNew further down, whose stored name adds "_New". Both default
// to 1, and a 0 stored under one leaves the other at 1.
inline const SettingKey<int> IsMultiplayerEnabled { "is_multiplayer_enabled", 1 };
inline const SettingKey<int> IsNewAchievePatch { "IsNewAchievePatch", 0 };
// The underscore belongs to the stored name, though LevelModePlayed below has none.
inline const SettingKey<int> LevelModeTutorialHelp { "LevelMode_TutorialHelp", 0 };
inline const SettingKey<int> LevelModePlayed { "LevelModePlayed", 0 };
inline const SettingKey<int> RateUsDone { "RateUsDone", 0 };
inline const SettingKey<std::string> SessionLastClosedTime { "SessionLastClosedTime", "" };
inline const SettingKey<std::string> SessionLastOpenedTime { "SessionLastOpenedTime", "" };
inline const SettingKey<std::string> SessionPauseTime { "SessionPauseTime", "" };
inline const SettingKey<int> ShopOpenCount { "ShopOpenCount", 0 };
inline const SettingKey<int> ThemeIDForLoading { "ThemeIDForLoading", 0 };
inline const SettingKey<int> TotalAdBannerClicked { "TotalAdBannerClicked", 0 };
inline const SettingKey<int> TotalAdsSeen { "TotalAdsSeen", 0 };
inline const SettingKey<int> TotalInApps { "TotalInApps", 0 };
// The spelling is part of the stored name. Correcting it inside the quotes would orphan the stored
// count, and the key would read 0 again.
inline const SettingKey<int> TotalInterestitialAdsClick { "TotalInterestitialAdsClick", 0 };
inline const SettingKey<int> TotalLevelSkipAds { "TotalLevelSkipAds", 0 };
inline const SettingKey<int> TotalPlayedDays { "TotalPlayedDays", 0 };
inline const SettingKey<int> TotalRescueAds { "TotalRescueAds", 0 };
inline const SettingKey<int> TotalRewardedOtherAds { "TotalRewardedOtherAds", 0 };

// Consent, sign-in and outside services
inline const SettingKey<int> AdsPersonalizedModified { "ads_personalized_modified", 0 };
// Reads 1 with nothing stored, so a 1 here does not show that anything was ever written.
inline const SettingKey<int> AdsPersonalizedStatus { "ads_personalized_status", 1 };
// The default is the four-letter text "NULL", not a null pointer or an empty string. A test with
// empty() does not catch it: compare with "NULL" before parsing the value as a time. The same
// holds for the other keys with this default.
inline const SettingKey<std::string> AdsPersonalizedTimeStamp { "ads_personalized_timeStamp", "NULL" };
inline const SettingKey<int> ConsentReceived { "ConsentReceived", 0 };
inline const SettingKey<std::string> ConsentTimeStamp { "ConsentTimeStamp", "NULL" };
inline const SettingKey<std::string> DeleteReqCurrentTimeStamp { "DeleteReqCurrentTimeStamp", "NULL" };
inline const SettingKey<int> DeleteReqStatus { "DeleteReqStatus", 0 };
// The stored name of EAPInAppUpdateSession, further down, is this one without "Count". They are
// two settings with different defaults, 5 here and 0 there.
inline const SettingKey<int> EAPInAppUpdateSessionCount { "EAP_InAppUpdate_SessionCount", 5 };
// Another marker for no value: "NA", where the time stamps above use "NULL". Code that checks for
// the wrong one would take the marker for real data.
inline const SettingKey<std::string> EncryptedUIDExtra { "EncryptedUIDExtra", "NA" };
// Text, not a number, and not empty by default, so a non-empty value is no proof that an id was
// stored. Compare with "1" as a string.
inline const SettingKey<std::string> FacebookId { "FacebookId", "1" };
inline const SettingKey<int> GDPRUser { "GDPR_user", 0 };
inline const SettingKey<int> GDPRPopup { "GDPRPopup", 0 };
inline const SettingKey<int> GDPRPopupNewFlow { "GDPRPopupNewFlow", 0 };
// Defaults to 1, so turning it off takes a stored 0; deleting the entry turns it back to 1.
inline const SettingKey<int> IsEnableFacebook { "IsEnableFacebook", 1 };
inline const SettingKey<int> LevelEnd { "level_end", 0 };
inline const SettingKey<int> LevelFail { "level_fail", 0 };
inline const SettingKey<int> LevelStart { "level_start", 0 };
inline const SettingKey<int> LifeSentFromMessage { "LifeSentFromMessage", 0 };
inline const SettingKey<int> LogFirstLevelPlayedEvent { "LogFirstLevelPlayedEvent", 0 };
inline const SettingKey<int> PersonalizeOfferAcceptSet { "PersonalizeOfferAcceptSet", 0 };
inline const SettingKey<int> PpNativereviewGoogleEnabled { "pp_nativereview_google_enabled", 0 };
inline const SettingKey<int> RDPUSER { "RDP_USER", 0 };
// The default of 3 applies until another count is stored; a stored 0 is a value of its own and
// does not bring the 3 back.
inline const SettingKey<int> SpotAdDownloadStartSessionCount { "SpotAd_Download_Start_SessionCount", 3 };
inline const SettingKey<int> TutorialEnd { "TutorialEnd", 0 };
inline const SettingKey<int> UserProfileDataInserted { "UserProfileDataInserted", 0 };

// Cloud sync
inline const SettingKey<int> CurrentlyDownloadedNativeShareBanner { "CurrentlyDownloadedNativeShareBanner", 0 };
inline const SettingKey<int> IsBannerImageDownloaded { "IsBannerImageDownloaded", 0 };
inline const SettingKey<std::string> UserUniqueId { "UserUniqueId", "" };

// Language
inline const SettingKey<int> DefaultLanguage { "DefaultLanguage", 0 };
// -1 lies outside the range of an index and differs from DefaultLanguage's 0, so with nothing
// stored the two do not match. Check for it before indexing with the value.
inline const SettingKey<int> LastSelectedLanguage { "LastSelectedLanguage", -1 };
inline const SettingKey<int> LaunchCount { "launchCount", 0 };

// Shop, sales and daily rewards
inline const SettingKey<int> AvatarSeen { "avatarSeen", 0 };
// Lower case at the start in the file, as with avatarSeen, themesSeen and tileSeen.
inline const SettingKey<int> BlockSeen { "blockSeen", 0 };
inline const SettingKey<int> CoinUsed { "CoinUsed", 0 };
inline const SettingKey<int> CollectedDRCnt { "CollectedDRCnt", 0 };
inline const SettingKey<std::string> DailypuzzleTimer { "Dailypuzzle_Timer", "" };
inline const SettingKey<int> DailyPuzzleLastPlayedMode { "DailyPuzzleLastPlayedMode", 0 };
// A bare 60: the key carries no unit, so whoever writes it and whoever reads it must agree on one.
inline const SettingKey<int> DynamicSaleAutoOpenTime { "DynamicSaleAutoOpenTime", 60 };
// Not the same setting as DynamicSaleDataUpdateDate below: the names differ in their ending, and
// this default is 59 minutes 3 seconds later. Both put the year first and pad each field with
// zeros, so comparing such texts as strings also orders them by time. A value written in another
// layout would break that.
inline const SettingKey<std::string> DynamicSaleDataUpdate2 { "DynamicSaleDataUpdate2", "2024-03-21 06:28:49" };
inline const SettingKey<std::string> DynamicSaleDataUpdateDate { "DynamicSaleDataUpdateDate", "2024-03-21 05:29:46" };
// Three seconds before the default of DynamicSaleDataUpdate2, so the two defaults are not equal as
// text.
inline const SettingKey<std::string> DynamicSaleLocalizationUpdate2 { "DynamicSaleLocalizationUpdate2", "2024-03-21 06:28:46" };
// Has the same default text as DynamicSaleDataUpdateDate, but is stored and changed separately.
inline const SettingKey<std::string> DynamicSaleLocalizationUpdateDate { "DynamicSaleLocalizationUpdateDate", "2024-03-21 05:29:46" };
inline const SettingKey<std::string> DySaleLastAutoOpenTime { "DySaleLastAutoOpenTime", "" };
inline const SettingKey<std::string> EndDate { "EndDate", "" };
// An amount kept as text. Convert before comparing: as strings, "9" sorts after "10".
inline const SettingKey<std::string> HighestInAppAmountValue { "HighestInAppAmountValue", "0" };
inline const SettingKey<int> IsMultiplayerEnabledNew { "is_multiplayer_enabled_New", 1 };
// Spelled "Challange" here and "Challenge" in the two keys for day and year below, so one search
// does not find them all.
inline const SettingKey<int> IsDailyChallangeOpened { "isDailyChallangeOpened", 0 };
inline const SettingKey<int> IsStartupOfferAvailable { "isStartupOfferAvailable", 0 };
// Day and year are two entries. Write both together and compare both, since a day number alone
// cannot tell one year from another.
inline const SettingKey<int> LastDailyChallengeCollectedDay { "LastDailyChallengeCollectedDay", 0 };
inline const SettingKey<int> LastDailyChallengeCollectedYear { "LastDailyChallengeCollectedYear", 0 };
inline const SettingKey<int> LastDailyRewardCollectedDay { "LastDailyRewardCollectedDay", 0 };
inline const SettingKey<int> LastDailyRewardCollectedYear { "LastDailyRewardCollectedYear", 0 };
// Starts at 1 rather than 0, so code that counts from 0 must allow for it.
inline const SettingKey<int> LastOpenedCustomiseTab { "LastOpenedCustomiseTab", 1 };
inline const SettingKey<int> NewDailyPuzlePopUp { "NewDailyPuzlePopUp", 0 };
inline const SettingKey<std::string> NextDailyRewardDate { "NextDailyRewardDate", "" };
inline const SettingKey<int> OnCustomizeHelpTip { "OnCustomizeHelpTip", 0 };
inline const SettingKey<int> OnlyCsvUpdated { "OnlyCsvUpdated", 0 };
inline const SettingKey<int> Remaining1hourDp { "Remaining1hour_Dp", 0 };
// Distinct from RemoveAdsStatus further down: storing 1 in either leaves the other as it was.
inline const SettingKey<int> RemoveAds { "removeAds", 0 };
inline const SettingKey<int> SaleAutoLaunch { "SaleAutoLaunch", 0 };
inline const SettingKey<std::string> StartDate { "StartDate", "" };
inline const SettingKey<int> StartupOfferShowCount { "StartupOfferShowCount", 0 };
inline const SettingKey<int> ThemesSeen { "themesSeen", 0 };
inline const SettingKey<int> TileSeen { "tileSeen", 0 };
inline const SettingKey<int> TotalGamesPlayed { "TotalGamesPlayed", 0 };
inline const SettingKey<std::string> ZipName { "ZipName", "" };

// Tournaments and leaderboards
inline const SettingKey<int> ClassicFunOldRank { "ClassicFunOldRank", 0 };
inline const SettingKey<int> ClassicOldRank { "ClassicOldRank", 0 };
inline const SettingKey<int> CompeteWithOther { "CompeteWithOther", 0 };
inline const SettingKey<int> HexaModeFromLvlComplt { "HexaModeFromLvlComplt", 0 };
inline const SettingKey<int> HexaModeUnlocked { "HexaModeUnlocked", 0 };
// The missing letter is in the stored name too, so it has to stay.
inline const SettingKey<int> IsRewardAvailabe { "IsRewardAvailabe", 0 };
inline const SettingKey<int> IsTournamentBadge { "IsTournamentBadge", 0 };
inline const SettingKey<int> IsTournamentRunning { "IsTournamentRunning", 0 };
inline const SettingKey<int> IsTournamentScorePatch { "isTournamentScorePatch", 0 };
inline const SettingKey<int> LeaderBoardTournamentOver { "LeaderBoardTournamentOver", 0 };
inline const SettingKey<int> SlotNo { "SlotNo", 0 };
// Has the same default text as TournamentStartTime, so with neither stored both parse and the span
// between them is zero.
inline const SettingKey<std::string> TournamentEndTime { "Tournament_EndTime", "2020-04-02 06:25:13" };
inline const SettingKey<int> TournamentHexaScore { "Tournament_HexaScore", 0 };
// An id held as text: its default is the string "0", which an int key of the same name would not
// read, as the types differ.
inline const SettingKey<std::string> TournamentId { "Tournament_Id", "0" };
// "Squre" is how the file spells it; TournamentHexaScore beside it follows the same pattern with
// its own part.
inline const SettingKey<int> TournamentSqureScore { "Tournament_SqureScore", 0 };
inline const SettingKey<std::string> TournamentStartTime { "Tournament_StartTime", "2020-04-02 06:25:13" };

// Games and their help
inline const SettingKey<int> BGId { "BGId", 0 };
inline const SettingKey<int> BombRescueHelp { "BombRescueHelp", 0 };
inline const SettingKey<int> ClassicSquareTutorialHelp { "ClassicSquare_TutorialHelp", 0 };
// Adds "_Completed" to the name of the key above. The two are independent ints, so setting this
// one does not set the other.
inline const SettingKey<int> ClassicSquareTutorialHelpCompleted { "ClassicSquare_TutorialHelp_Completed", 0 };
inline const SettingKey<int> DefaultBlockPlacement { "DefaultBlockPlacement", 0 };
inline const SettingKey<int> FirstLaunch { "FirstLaunch", 0 };
inline const SettingKey<int> FirstNativeReviewFlow { "FirstNativeReviewFlow", 0 };
inline const SettingKey<int> GiftBlockHelp { "GiftBlockHelp", 0 };
// Reads 0 both before any score is stored and after a stored 0.
inline const SettingKey<int> MaxScoreAchieved { "MaxScoreAchieved", 0 };
inline const SettingKey<int> OnBombPowerHelp { "OnBombPowerHelp", 0 };
inline const SettingKey<int> OnComboPowerHelp { "OnComboPowerHelp", 0 };
inline const SettingKey<int> SecondNativeReviewFlow { "SecondNativeReviewFlow", 0 };
inline const SettingKey<int> SpareBlockHelpDone { "SpareBlockHelpDone", 0 };
inline const SettingKey<int> ToolTipActive { "ToolTipActive", 0 };
inline const SettingKey<int> TotalScore { "TotalScore", 0 };
inline const SettingKey<int> TutorialBegin { "TutorialBegin", 0 };

// Ads

// Cross-promotion and more games
inline const SettingKey<int> CurrentVersionForVideoWSA { "currentVersionForVideoWSA", 0 };
inline const SettingKey<int> CurrentVersionVideoCountForVideoWSA { "currentVersionVideoCountForVideoWSA", 0 };
inline const SettingKey<int> DateAndTimePatch { "DateAndTimePatch", 0 };
// The swapped letters are part of the stored name, as in the other odd spellings of this list.
inline const SettingKey<int> IconChnageCount { "IconChnage_Count", 0 };
inline const SettingKey<int> IsChildTabOpen { "isChildTabOpen", 0 };
inline const SettingKey<int> IsShowSquareAds { "isShowSquareAds", 0 };
// Lower-case "last" after the underscore, here and in ParentLastSelectedAppName, but "Last" in the
// MoreGames keys. Copy the quoted text rather than deriving one name from another.
inline const SettingKey<std::string> KidsLastSelectedAppName { "Kids_lastSelectedAppName", "" };
inline const SettingKey<int> KidsIconDownloade { "KidsIconDownloade", 0 };
inline const SettingKey<int> LandscapeHouseAdsDispalyNo { "LandscapeHouseAdsDispalyNo", 0 };
// Three prefixes are in use in this group: "more_Games_" here, "MoreGames_" for the last
// selections and plain "MoreGames" in MoreGamesOpen. A filter on one of them misses the others.
inline const SettingKey<int> MoreGamesGamesLayoutOpend { "more_Games_GamesLayoutOpend", 0 };
inline const SettingKey<int> MoreGamesKidsLayoutOpend { "more_Games_KidsLayoutOpend", 0 };
// Starts with a real choice, not a blank, so the first reader already gets "Other_Games". The text
// is matched as written, underscore included.
inline const SettingKey<std::string> MoreGamesLastSelected { "MoreGames_LastSelected", "Other_Games" };
inline const SettingKey<std::string> MoreGamesLastSelectedGameChild { "MoreGames_LastSelectedGameChild", "" };
inline const SettingKey<std::string> MoreGamesLastSelectedGameParent { "MoreGames_LastSelectedGameParent", "" };
// Also starts with a value, "Parent". Code that compares with it must use the same capital letter.
inline const SettingKey<std::string> MoreGamesLastSelectedTab { "MoreGames_LastSelectedTab", "Parent" };
inline const SettingKey<int> MoreGamesOpen { "MoreGamesOpen", 0 };
inline const SettingKey<std::string> ParentLastSelectedAppName { "Parent_lastSelectedAppName", "" };
inline const SettingKey<int> RemoveAdsStatus { "RemoveAdsStatus", 0 };
// The defaults differ for the pair: 2 for showing here, 5 for downloading in the key below.
inline const SettingKey<int> SessionWiseShowVideoLimitForVideoWSA { "sessionWiseShowVideoLimitForVideoWSA", 2 };
inline const SettingKey<int> SessionWiseVideoDownloadLimitForVideoWSA { "sessionWiseVideoDownloadLimitForVideoWSA", 5 };
inline const SettingKey<int> SpotAdDataReset { "SpotAdDataReset", 0 };
// The default is three minutes earlier than that of SpotAdDataUpdateDate, the next key. They are
// separate entries, so an update to one does not move the other.
inline const SettingKey<std::string> SpotAdDataUpdate { "SpotAdDataUpdate", "2020-07-04 06:51:46" };
inline const SettingKey<std::string> SpotAdDataUpdateDate { "SpotAdDataUpdateDate", "2020-07-04 06:54:46" };
inline const SettingKey<std::string> SpotAdLandscapeLastUpdateDate { "SpotAdLandscapeLastUpdateDate", "2020-07-04 06:54:46" };

// Menus, sound and reviews
inline const SettingKey<int> AchHelpDisplayCnt { "achHelpDisplayCnt", 0 };
// Two numbers in one string, since a key holds a single value. The reader splits at the comma and
// converts each part: "5,10" gives 5 and 10. Anything stored here must keep that form.
inline const SettingKey<std::string> AppLauchFbFreq { "app_lauch_fb_freq", "5,10" };
// The same form as the key above, with 3 and 8.
inline const SettingKey<std::string> AppLauchRateusFreq { "app_lauch_rateus_freq", "3,8" };
inline const SettingKey<int> AskLaterSessionCount { "AskLaterSessionCount", 0 };
// Language as a name in text, whereas DefaultLanguage and LastSelectedLanguage hold ints. Nothing
// here keeps them in step, so code that changes one must see to the others.
inline const SettingKey<std::string> CurrentLanguage { "CurrentLanguage", "English" };
inline const SettingKey<int> DoAskForRateUsOnInterval { "DoAskForRateUsOnInterval", 0 };
inline const SettingKey<int> EAPInAppUpdateSession { "EAP_InAppUpdate_Session", 0 };
inline const SettingKey<int> ForceUpdateNativeShown { "ForceUpdateNativeShown", 0 };
// An int, while CurrentVersion is text, so one must be converted before the two are compared.
inline const SettingKey<int> ForceUpdateVersion { "ForceUpdateVersion", 0 };
inline const SettingKey<std::string> ForceUpdateVersionText { "ForceUpdateVersionText", "" };
// Defaults to 1, so a missing entry reads as set.
inline const SettingKey<int> GoogleUpdateAppAccess { "GoogleUpdateAppAccess", 1 };
// Text like HighestInAppAmountValue, whose name it extends with "_Next"; the same need to convert
// before comparing applies.
inline const SettingKey<std::string> HighestInAppAmountValueNext { "HighestInAppAmountValue_Next", "0" };
inline const SettingKey<int> IsEmojiEnabled { "isEmojiEnabled", 1 };
inline const SettingKey<int> IsMusicEnabled { "isMusicEnabled", 0 }; // 0 while on, as sound and vibration
// Inverted against its name: 0 means on, so nothing stored means sound is on. Test for 0 to play
// and store 1 to mute. Turning the default or the test round would flip the choice of existing
// players.
inline const SettingKey<int> IsSoundEnabled { "isSoundEnabled", 0 };
inline const SettingKey<int> IsVibrateEnabled { "isVibrateEnabled", 1 }; // off until chosen
inline const SettingKey<int> LevelModeUnlocked { "LevelModeUnlocked", 0 };
inline const SettingKey<int> LikeTheGameClickedYes { "LikeTheGameClickedYes", 0 };
// Used until another amount is stored, so a missing entry gives 50, not 0.
inline const SettingKey<int> MultiplayerBetCoinValue { "multiplayer_betCoinValue", 50 };
inline const SettingKey<int> PressedAskLater { "PressedAskLater", 0 };
inline const SettingKey<int> PressedNoThanks { "PressedNoThanks", 0 };
inline const SettingKey<int> SingleDaySaleCapLevel { "SingleDaySaleCapLevel", 5 };
inline const SettingKey<int> SystemLanguageOnLaunch { "systemLanguageOnLaunch", 0 };
inline const SettingKey<int> UserDislikeGame { "UserDislikeGame", 0 };
inline const SettingKey<int> UserDislikeGameSessionCount { "UserDislikeGameSessionCount", 0 };
// A 0 does not tell a stored 0 from nothing stored. UserLikeGameAsked is a separate entry and has
// to be written on its own.
inline const SettingKey<int> UserLikeGame { "UserLikeGame", 0 };
inline const SettingKey<int> UserLikeGameAsked { "UserLikeGame_Asked", 0 };

// Keys built at run time: a family names its keys from a number or a name.

// The items' selection: "1" for the one in use, per customisation item id.
inline SettingKey<std::string> ThemeStatus(int id) { return { "statusTheme" + std::to_string(id), "0" }; }
// The prefix keeps the kinds apart: id 3 gives "statusBlock3" here and "statusTheme3" above, so
// equal ids do not collide. The value is text, so compare with "1", not the number 1.
inline SettingKey<std::string> BlockStatus(int id) { return { "statusBlock" + std::to_string(id), "0" }; }
// Each item has its own entry and nothing here clears the old one: moving the selection from 2 to
// 5 takes "0" in "statusAvatar2" and "1" in "statusAvatar5". The id is not checked, so -1 simply
// names "statusAvatar-1", which reads "0" while nothing is stored.
inline SettingKey<std::string> AvatarStatus(int id) { return { "statusAvatar" + std::to_string(id), "0" }; }

// The cloud identity kept for each identity pool.
inline SettingKey<std::string> IdentityPoolId(const std::string& pool) { return { "IdentityPoolId:" + pool, "" }; }

// Sessions opened on one day of one year ("SD2024" then "5" for 5 January).
inline SettingKey<int> SessionsOnDay(int year, int dayOfYear) { return { "SD" + std::to_string(year) + std::to_string(dayOfYear), 0 }; }

// 1 once the chapter's analytics event went out ("chapter" then its number).
inline SettingKey<int> ChapterCompleted(const std::string& chapterNo) { return { "chapter" + chapterNo, 0 }; }

// A setting the screens file names to let the back action close a screen: 1, or missing, allows it.
inline SettingKey<int> BackAllowedBy(const std::string& name) { return { name, 1 }; }

// Every fixed key above, for the check that no two share a name.
std::vector<std::string_view> AllNames();

} // namespace tessivo::setting

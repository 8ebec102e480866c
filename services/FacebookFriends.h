#pragma once

#include "core/Event.h"

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace tessivo {

class SocialSdk;
class Settings;
struct GraphAnswer;

struct PlayingFriendsData {
    std::string Id, Name, URL;
    bool HasImage = false;
    std::string ProfilePicture; // sprite name
    bool CanSendCoins = true, CanRequestCoins = true;
    int ProfileRank = 0;
    std::string UniqueId;
};

struct InvitableFriendsData {
    std::string Id, Name;
    bool Is_Silhouette = false;
    std::string Url;
    bool HasImage = false;
    std::string ProfilePicture;
};

struct AppRequestsData {
    std::string request_id, sender_uid, data, senderName, requestType, dataValue;
};

struct ImageUrlDownload {
    std::string Uid, Url;
};

// The friends part of the social network: the friends who play with their
// pictures, the friends who could be invited, coin gifts and asks as app
// requests at most once a calendar day per friend and kind (logged in
// "FacebookData.xml"), and the requests received. Nothing in the game starts
// it; the login asks for no friends permission.
class FacebookFriends {
    static inline Event<const std::vector<PlayingFriendsData>&> s_friendsFetched;
    static inline Event<const std::string&> s_imageDownloaded;
    static inline Event<const std::vector<AppRequestsData>&> s_requestsReceived;

public:
    using Download = std::function<void(const std::string& url, const std::string& spriteName, std::function<void(bool)> done)>;
    struct Environment {
        SocialSdk& sdk;
        Settings& stored;
        std::function<bool()> online;
        std::function<std::string()> meId;
        std::function<bool()> friendsPermission;
        std::function<std::string(const std::string& id)> pictureUrl;
        Download download;
        std::string dataFolder;
        std::function<std::tm()> localNow;
    };
    static constexpr const char* FbData_XML_Name = "FacebookData.xml";
    static constexpr const char* kSendCoins = "send_coins";
    static constexpr const char* kAskCoins = "ask_coins";
    // A picture that failed this often is given up until the next reading.
    static constexpr int kPictureAttempts = 3;

    static inline Sink<const std::vector<PlayingFriendsData>&> OnFriendsDataFetched { s_friendsFetched };
    static inline Sink<const std::string&> OnImageDownloadCompleted { s_imageDownloaded };
    static inline Sink<const std::vector<AppRequestsData>&> OnApprequestListReceived { s_requestsReceived };

    explicit FacebookFriends(Environment environment);
    ~FacebookFriends();
    FacebookFriends(const FacebookFriends&) = delete;
    FacebookFriends& operator=(const FacebookFriends&) = delete;

    void GetOtherDataAfterVarification();
    void GetPlayingFriendsList();
    void GetInvitableFriendsList();
    void GetAppRequestData();
    void NativeInviteFriendsDialog(const std::string& Title, const std::string& Msg);
    using SendDone = std::function<void(bool sent, const std::vector<std::string>& to)>;
    void SendAppRequest(const std::string& title, const std::string& msg, const std::string& data, const std::string& to, SendDone done);
    void DeleteAppRequests(const std::string& requestId);
    void GetFacebookImageFromId(const std::string& id);
    // Logout: every list and queue emptied.
    void Clear();
    // Tells the request list as it is.
    void RaiseRequestList() { s_requestsReceived.Invoke(m_requests); }

    // Whether a gift or ask of that kind may go to the friend today.
    bool MaySend(const std::string& me, const std::string& friendId, const std::string& kind);
    void CheckForAppRequestData(PlayingFriendsData& friendData);
    void UpdateRequest();

    const std::vector<PlayingFriendsData>& lstPlayingFriendsData() const { return m_playing; }
    const std::vector<InvitableFriendsData>& lstInvitableFriendsData() const { return m_invitable; }
    const std::vector<AppRequestsData>& lstAppRequestsData() const { return m_requests; }
    bool isAppRequesCalled() const { return m_requestBusy; }

    // The request log.
    bool LoadFbData();
    void ResetFbData();

private:
    void OnPlayingFriends(const GraphAnswer& answer);
    void OnInvitableFriends(const GraphAnswer& answer);
    void OnAppRequests(const GraphAnswer& answer);
    void FetchServerImageAtUrl();
    void FetchNextFriendPicture(std::size_t index);
    void FetchInviteImageAtUrl(std::size_t index);
    std::string LogPath() const;
    void SaveLog();
    void InsertLog(const std::string& me, const std::string& friendId, const std::string& kind);
    bool RemoveLog(const std::string& me, const std::string& friendId, const std::string& kind);
    template <typename F> auto Guard(F f);

    Environment m_env;
    std::vector<PlayingFriendsData> m_playing;
    std::vector<InvitableFriendsData> m_invitable;
    std::vector<AppRequestsData> m_requests;
    std::vector<ImageUrlDownload> m_playingImages, m_invitableImages;
    std::map<std::string, int> m_pictureFailures;
    bool m_requestBusy = false;
    bool m_playingRoutine = false;
    std::unique_ptr<pugi::xml_document> m_log;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo

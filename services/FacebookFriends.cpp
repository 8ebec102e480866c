/*
 * Keeps the player's Facebook friends, invitable friends and app requests, and limits coin gifts
 * and coin requests to one a day per friend. Graph answers fill the lists, events announce them,
 * and pictures then download one after another. The daily limit rests on an XML log in the data
 * folder, loaded on first use and rewritten after each change; MaySend reads it, and
 * SendAppRequest adds to it. Callbacks that use the object go through Guard, so an answer arriving
 * after its destruction is ignored.
 */
#include "services/FacebookFriends.h"

#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/SigV4.h"
#include "platform/services/OutsideSdks.h"
#include "profile/EnUsFormat.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tessivo {

namespace {

// The answer's "data" list, none when the answer is not a usable one.
std::optional<nlohmann::json> DataOf(const GraphAnswer& answer)
{
    if (!answer.error.empty() || answer.cancelled || answer.raw.empty())
        return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which the is_object test below
    // turns away.
    nlohmann::json parsed = nlohmann::json::parse(answer.raw, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("data") || !parsed["data"].is_array())
        return std::nullopt;
    return parsed["data"];
}

// Anything but a string reads as empty, so an id sent as a number counts as missing.
std::string TextOf(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "M/d/yyyy h:mm:ss AM": the day it names, as days since a fixed point; none when it does not read.
std::optional<long> DayOf(const std::string& stamp)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char half[3] = {};
    // All seven parts must be there, though only the date counts in the result.
    if (std::sscanf(stamp.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, half) != 7)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1)
        return std::nullopt;
    // Days from civil (proleptic Gregorian).
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    // Counts the year from March, so that a leap day falls at its end. 2/29/2000 belongs to year
    // 1999 with doy 365 and gives 730484; 3/1/2000 has doy 0 and gives 730485, the next day.
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

// Empty parts are dropped: "12,,34" gives two ids, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

} // namespace

// Wraps a callback so that it runs only while this object lives. Any callback capturing this and
// handed to the SDK or the downloader needs it, as the answer may come at any later time.
template <typename F> auto FacebookFriends::Guard(F f)
{
    return [alive = std::weak_ptr<bool>(m_alive), f = std::move(f)](auto&&... args) {
        if (!alive.expired())
            f(std::forward<decltype(args)>(args)...);
    };
}

FacebookFriends::FacebookFriends(Environment environment) : m_env(std::move(environment)) {}

FacebookFriends::~FacebookFriends() { *m_alive = false; }

void FacebookFriends::GetOtherDataAfterVarification()
{
    if (!m_env.friendsPermission())
        return;
    GetPlayingFriendsList();
    GetInvitableFriendsList();
    GetAppRequestData();
}

void FacebookFriends::GetPlayingFriendsList()
{
    // Two or more known friends count as fetched and are announced again without a request; with
    // fewer, the server is asked each time.
    if (m_playing.size() >= 2) {
        s_friendsFetched.Invoke(m_playing);
        return;
    }
    m_env.sdk.Graph("/me/friends", "GET", Guard([this](const GraphAnswer& answer) { OnPlayingFriends(answer); }));
}

void FacebookFriends::OnPlayingFriends(const GraphAnswer& answer)
{
    auto data = DataOf(answer);
    if (!data)
        return;
    for (const auto& entry : *data) {
        PlayingFriendsData f;
        f.Id = TextOf(entry, "id");
        f.Name = TextOf(entry, "name");
        if (f.Id.empty())
            continue;
        f.URL = m_env.pictureUrl(f.Id);
        // Sets the coin flags before the entry is copied into the list. A friend already listed
        // keeps the old entry, with its picture and flags.
        CheckForAppRequestData(f);
        if (std::none_of(m_playing.begin(), m_playing.end(), [&](const auto& p) { return p.Id == f.Id; }))
            m_playing.push_back(f);
        if (std::none_of(m_playingImages.begin(), m_playingImages.end(), [&](const auto& j) { return j.Uid == f.Id; }))
            m_playingImages.push_back({ f.Id, f.URL });
    }
    s_friendsFetched.Invoke(m_playing);
    if (!m_playingImages.empty())
        FetchServerImageAtUrl();
}

void FacebookFriends::FetchServerImageAtUrl()
{
    // One chain of downloads runs at a time. Pictures queued meanwhile are still reached, because
    // the chain reads the list's size anew at each step.
    if (m_playingRoutine)
        return;
    m_playingRoutine = true;
    FetchNextFriendPicture(0);
}

void FacebookFriends::FetchNextFriendPicture(std::size_t index)
{
    if (index < m_playingImages.size()) {
        // A copy, because the list may grow or be cleared while the download runs. For the same
        // reason the callback looks the friend up again by id.
        const ImageUrlDownload job = m_playingImages[index];
        const std::string sprite = "SocialFriend_" + job.Uid;
        m_env.download(job.Url, sprite, Guard([this, job, sprite, index](bool ok) {
            auto it = std::find_if(m_playing.begin(), m_playing.end(), [&](const auto& p) { return p.Id == job.Uid; });
            if (ok && it != m_playing.end()) {
                it->ProfilePicture = sprite;
                it->HasImage = true;
                // Raised after the entry is updated, so listeners already find the picture there.
                s_imageDownloaded.Invoke(job.Uid);
            } else if (!ok) {
                ++m_pictureFailures[job.Uid];
            }
            FetchNextFriendPicture(index + 1);
        }));
        return;
    }
    // The round is over: the pictures still missing go round again, each a few times at most.
    m_playingImages.clear();
    // With three friends and one failed download, the next round holds that friend alone. The
    // failure count ends the rounds for a picture that never loads.
    for (const PlayingFriendsData& f : m_playing)
        if (!f.HasImage && m_pictureFailures[f.Id] < kPictureAttempts)
            m_playingImages.push_back({ f.Id, f.URL });
    if (m_playingImages.empty()) {
        m_playingRoutine = false;
        return;
    }
    FetchNextFriendPicture(0);
}

void FacebookFriends::GetInvitableFriendsList()
{
    if (!m_invitable.empty())
        return;
    m_env.sdk.Graph("/me/invitable_friends", "GET", Guard([this](const GraphAnswer& answer) { OnInvitableFriends(answer); }));
}

void FacebookFriends::OnInvitableFriends(const GraphAnswer& answer)
{
    auto data = DataOf(answer);
    if (!data)
        return;
    for (const auto& entry : *data) {
        InvitableFriendsData f;
        f.Id = TextOf(entry, "id");
        f.Name = TextOf(entry, "name");
        // The is_object tests come first because value() throws on anything that is not an object.
        const nlohmann::json picture = entry.is_object() ? entry.value("picture", nlohmann::json::object()) : nlohmann::json::object();
        const nlohmann::json pictureData = picture.is_object() ? picture.value("data", nlohmann::json::object()) : nlohmann::json::object();
        if (pictureData.is_object()) {
            f.Is_Silhouette = pictureData.value("is_silhouette", false);
            f.Url = TextOf(pictureData, "url");
        }
        m_invitable.push_back(f);
        if (std::none_of(m_invitableImages.begin(), m_invitableImages.end(), [&](const auto& j) { return j.Uid == f.Id; }))
            m_invitableImages.push_back({ f.Id, f.Url });
    }
    if (!m_invitableImages.empty())
        FetchInviteImageAtUrl(0);
}

// Goes through the list once, with no second try for a failed picture. The friend list may hold an
// id twice while the queue holds it once, so every matching entry gets the sprite.
void FacebookFriends::FetchInviteImageAtUrl(std::size_t index)
{
    if (index >= m_invitableImages.size()) {
        m_invitableImages.clear();
        return;
    }
    const ImageUrlDownload job = m_invitableImages[index];
    const std::string sprite = "SocialInvitable_" + job.Uid;
    m_env.download(job.Url, sprite, Guard([this, job, sprite, index](bool ok) {
        if (ok)
            for (InvitableFriendsData& f : m_invitable)
                if (f.Id == job.Uid) {
                    f.ProfilePicture = sprite;
                    f.HasImage = true;
                }
        FetchInviteImageAtUrl(index + 1);
    }));
}

void FacebookFriends::GetAppRequestData()
{
    // While a request is under way or the device is offline, nothing is asked and no list is
    // raised.
    if (!m_env.online() || m_requestBusy)
        return;
    if (m_env.sdk.IsInitialized() && m_env.sdk.IsLoggedIn()) {
        m_requestBusy = true;
        m_env.sdk.Graph("/me/apprequests", "GET", Guard([this](const GraphAnswer& answer) { OnAppRequests(answer); }));
        return;
    }
    // Not ready yet: starts the SDK if needed and announces the requests already known. This call
    // does not fetch them afterwards.
    if (!m_env.sdk.IsInitialized())
        m_env.sdk.Initialize({});
    RaiseRequestList();
}

// The busy mark, the coin flags and the final announcement are handled even when the answer is
// unusable, so listeners still hear back and the next fetch isn't blocked.
void FacebookFriends::OnAppRequests(const GraphAnswer& answer)
{
    m_requestBusy = false;
    UpdateRequest();
    if (auto data = DataOf(answer)) {
        for (const auto& entry : *data) {
            const nlohmann::json from = entry.is_object() ? entry.value("from", nlohmann::json::object()) : nlohmann::json::object();
            const std::string kind = TextOf(entry, "data");
            AppRequestsData r { TextOf(entry, "id"), TextOf(from, "id"), kind, TextOf(from, "name"), kind, kind };
            if (r.request_id.empty())
                continue;
            // Invitations are deleted on the server and never listed.
            if (kind.find("invite") != std::string::npos) {
                DeleteAppRequests(r.request_id);
                continue;
            }
            // One request per sender and kind is kept. If "10" is listed and "11" comes from the
            // same sender with the same data, "11" is deleted; "10" arriving again has the listed
            // id and stays.
            auto same = std::find_if(m_requests.begin(), m_requests.end(),
                                     [&](const auto& listed) { return listed.sender_uid == r.sender_uid && listed.data == r.data; });
            if (same == m_requests.end())
                m_requests.push_back(r);
            else if (same->request_id != r.request_id)
                DeleteAppRequests(r.request_id); // a second one of the same sender and kind
        }
    }
    RaiseRequestList();
}

void FacebookFriends::NativeInviteFriendsDialog(const std::string& Title, const std::string& Msg)
{
    if (!m_env.online())
        return;
    // This call only starts the SDK; the dialog needs another call once it is initialized and
    // logged in.
    if (!m_env.sdk.IsInitialized()) {
        m_env.sdk.Initialize({});
        return;
    }
    if (!m_env.sdk.IsLoggedIn())
        return;
    m_requestBusy = true;
    SocialSdk::AppRequest request { Msg, Title, "", {}, { "app_non_users" }, 0 };
    m_env.sdk.AppRequestDialog(request, Guard([this](const AppRequestResult&) {
        m_requestBusy = false;
        UpdateRequest();
    }));
}

// Recipients come as one comma-separated text. done, if given, hears false and an empty list when
// the SDK isn't ready; otherwise it is called after the dialog answers, and a request id there
// means success.
void FacebookFriends::SendAppRequest(const std::string& title, const std::string& msg, const std::string& data, const std::string& to,
                                     SendDone done)
{
    if (!m_env.sdk.IsInitialized() || !m_env.sdk.IsLoggedIn()) {
        if (!m_env.sdk.IsInitialized())
            m_env.sdk.Initialize({});
        if (done)
            done(false, {});
        return;
    }
    SocialSdk::AppRequest request { msg, title, data, Split(to, ','), {}, 0 };
    m_env.sdk.AppRequestDialog(request, Guard([this, data, done](const AppRequestResult& result) {
        std::vector<std::string> sentTo;
        if (!result.requestId.empty()) {
            const std::string me = m_env.meId();
            for (const std::string& id : result.to) {
                sentTo.push_back(id);
                // With this setting on, recipients are still reported to done, but their coin
                // flags and the log stay untouched.
                if (m_env.stored.Get(setting::LifeSentFromMessage) != 0)
                    continue;
                auto f = std::find_if(m_playing.begin(), m_playing.end(), [&](const auto& p) { return p.Id == id; });
                if (f == m_playing.end() || (data != kSendCoins && data != kAskCoins))
                    continue;
                // Removing before inserting keeps one entry per friend and kind. MaySend goes by
                // the first match, so an older entry left in front would hide today's.
                RemoveLog(me, id, data);
                (data == kSendCoins ? f->CanSendCoins : f->CanRequestCoins) = false;
                InsertLog(me, id, data);
            }
        }
        if (done)
            done(!result.requestId.empty(), sentTo);
        // The setting covers a single request, and is cleared after done so that done can still
        // read it.
        m_env.stored.Set(setting::LifeSentFromMessage, 0);
    }));
}

void FacebookFriends::DeleteAppRequests(const std::string& requestId)
{
    // Sent without a callback, so a failed delete goes unnoticed here and the request can return
    // in a later answer.
    m_env.sdk.Graph("/" + SigV4::Encode(requestId), "DELETE", {});
}

void FacebookFriends::GetFacebookImageFromId(const std::string& id)
{
    m_env.download(m_env.pictureUrl(id), "SocialPicture_" + id, [](bool) {});
}

// Leaves the log and the busy marks alone. A picture download still running then finds no friend
// to update, and its chain ends by itself if the lists stay empty.
void FacebookFriends::Clear()
{
    m_playing.clear();
    m_invitable.clear();
    m_requests.clear();
    m_playingImages.clear();
    m_invitableImages.clear();
    m_pictureFailures.clear();
}

// Counts calendar days, not 24 hours: sent at 11:59 PM, the friend is free again at midnight. No
// entry, or no usable log, allows sending.
bool FacebookFriends::MaySend(const std::string& me, const std::string& friendId, const std::string& kind)
{
    if (!m_log && !LoadFbData())
        return true;
    for (pugi::xml_node entry : m_log->document_element().children("FBReqData"))
        if (me == entry.attribute("MeId").value() && friendId == entry.attribute("FbId").value() && kind == entry.attribute("Data").value()) {
            const auto sent = DayOf(entry.attribute("TimeStamp").value());
            const std::tm now = m_env.localNow();
            const auto today = DayOf(EnUsFormat::GeneralDateTime(now));
            // A day before today allows; today (or a clock set back) blocks; a stamp that does not read never blocks.
            return !sent || !today || *sent < *today;
        }
    return true;
}

void FacebookFriends::CheckForAppRequestData(PlayingFriendsData& friendData)
{
    const std::string me = m_env.meId();
    // Without a usable own id the flags keep the values the entry came with.
    if (me.empty() || me == "1")
        return;
    friendData.CanSendCoins = MaySend(me, friendData.Id, kSendCoins);
    friendData.CanRequestCoins = MaySend(me, friendData.Id, kAskCoins);
}

void FacebookFriends::UpdateRequest()
{
    const std::string me = m_env.meId();
    for (PlayingFriendsData& f : m_playing) {
        if (f.Id == me)
            continue;
        f.CanSendCoins = MaySend(me, f.Id, kSendCoins);
        f.CanRequestCoins = MaySend(me, f.Id, kAskCoins);
        // Clears out entries that no longer block. Where there is none, RemoveLog finds nothing
        // and writes nothing.
        for (const char* kind : { kSendCoins, kAskCoins })
            if (MaySend(me, f.Id, kind))
                RemoveLog(me, f.Id, kind);
    }
}

std::string FacebookFriends::LogPath() const { return m_env.dataFolder + "/" + FbData_XML_Name; }

// True means m_log holds a document with a root element, which the methods reading and changing
// the log rely on.
bool FacebookFriends::LoadFbData()
{
    if (!Files::Read(LogPath()))
        ResetFbData();
    m_log = std::make_unique<pugi::xml_document>();
    const auto text = Files::Read(LogPath());
    if (!text || !m_log->load_string(text->c_str()) || !m_log->document_element()) {
        Log::Warning("social: ", FbData_XML_Name, " does not read; it starts again from the template");
        ResetFbData();
        const auto again = Files::Read(LogPath());
        if (!again || !m_log->load_string(again->c_str()) || !m_log->document_element()) {
            m_log.reset();
            return false;
        }
    }
    return true;
}

// Replaces the file with the packaged template, or with a bare root element when there is none;
// logged sends are lost. Dropping m_log makes the next use read from disk.
void FacebookFriends::ResetFbData()
{
    const auto blank = Locator::Get<Resources>().LoadText("DataFiles/FacebookData");
    if (!Files::WriteAtomically(LogPath(), blank ? *blank : std::string("<FacebookData/>\n")))
        Log::Warning("social: cannot write ", LogPath());
    m_log.reset();
}

// Needs a loaded m_log and writes the whole document. If writing fails, the change lives on in
// memory only.
void FacebookFriends::SaveLog()
{
    std::ostringstream out;
    m_log->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (!Files::WriteAtomically(LogPath(), out.str()))
        Log::Warning("social: cannot write ", LogPath());
}

void FacebookFriends::InsertLog(const std::string& me, const std::string& friendId, const std::string& kind)
{
    if (!m_log && !LoadFbData())
        return;
    pugi::xml_node entry = m_log->document_element().append_child("FBReqData");
    entry.append_attribute("MeId") = me.c_str();
    entry.append_attribute("FbId") = friendId.c_str();
    entry.append_attribute("Data") = kind.c_str();
    // Must stay in the form DayOf reads, or the entry would never block.
    entry.append_attribute("TimeStamp") = EnUsFormat::GeneralDateTime(m_env.localNow()).c_str();
    SaveLog();
}

bool FacebookFriends::RemoveLog(const std::string& me, const std::string& friendId, const std::string& kind)
{
    if (!m_log && !LoadFbData())
        return false;
    for (pugi::xml_node entry : m_log->document_element().children("FBReqData"))
        if (me == entry.attribute("MeId").value() && friendId == entry.attribute("FbId").value() && kind == entry.attribute("Data").value()) {
            // The loop has to end here, as the removed node can't lead on to the next one.
            m_log->document_element().remove_child(entry);
            SaveLog();
            return true;
        }
    return false;
}

} // namespace tessivo

/*
 * Loads the player's achievements from an XML file, keeps them as a list beside the document, and
 * writes collects and progress to both. ParseXML_AchievementData has to run first: it takes the
 * saved file or a fresh copy of the template, fills achDetails and m_elements in step, so that one
 * index serves both, and replays the collects held in the player's record. After that
 * UpdateProgress raises scores and leaves saving to its caller, while UpdateAchievementsData moves
 * the star, records the reward in the profile and saves.
 */
#include "profile/AchievementStore.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace tessivo {

namespace {

constexpr const char* kElement = "Achievement";
constexpr const char* kTarget = "target";

// The template's achievements that files of older versions may lack.
constexpr const char* kPatchedIds[] = { "4", "7", "9" };

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The whole text has to be one number: " 7 " and "+7" give 7, while "7a", an empty text or a
// number too large for int give nullopt. The plus is cut off by hand since std::from_chars does
// not take one.
std::optional<int> ParseInt(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads like ParseInt but takes no leading plus. std::from_chars ignores the locale, which matches
// what ScoreText writes, and it accepts "inf" and "nan", so the isfinite test is what keeps those
// out of the scores.
std::optional<float> ParseScore(std::string_view text)
{
    text = Trimmed(text);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Letter case is ignored, as the file can hold both "True" from BoolText and "true" from the
// toDayDone write. Other texts, "1" among them, give nullopt rather than false.
std::optional<bool> ParseBool(std::string_view text)
{
    text = Trimmed(text);
    auto is = [&](std::string_view word) {
        return text.size() == word.size()
            && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("true"))
        return true;
    if (is("false"))
        return false;
    return std::nullopt;
}

// Up to seven significant digits, "." as the point, whatever the process locale.
std::string ScoreText(float value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

GameDataType RewardTypeNamed(std::string_view name)
{
    static const std::pair<const char*, GameDataType> names[] = {
        { "Coin", GameDataType::Coin },
        { "RotatePower", GameDataType::RotatePower },
        { "BombPower", GameDataType::BombPower },
        { "HintPower", GameDataType::HintPower },
        { "SwapImagePower", GameDataType::SwapImagePower },
        { "DeletePower", GameDataType::DeletePower },
    };
    for (const auto& [text, type] : names)
        if (name == text)
            return type;
    return GameDataType::Coin;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Required attributes read into the record; false (with a log line) when one is missing or does not read.
class AttributeReader {
public:
    AttributeReader(pugi::xml_node node, std::string where) : m_node(node), m_where(std::move(where)) {}

    // parse takes the attribute's text and returns an optional. value is written on success alone,
    // so after a failure it still holds what it held before.
    template <typename T, typename Parse>
    bool Read(const char* name, T& value, Parse parse)
    {
        const pugi::xml_attribute attribute = m_node.attribute(name);
        if (!attribute) {
            Log::Error("achievements: ", m_where, " has no ", name, "; the list stops before it");
            return false;
        }
        auto parsed = parse(attribute.value());
        if (!parsed) {
            Log::Error("achievements: ", m_where, " has ", name, "=\"", attribute.value(), "\", which does not read; the list stops before it");
            return false;
        }
        value = *parsed;
        return true;
    }
    bool Text(const char* name, std::string& value)
    {
        return Read(name, value, [](const char* text) { return std::optional<std::string>(text); });
    }

private:
    pugi::xml_node m_node;
    std::string m_where;
};

// The || chain stops at the first attribute that fails, which gives one log line per bad tier. A
// nullopt here makes ReadAchievement fail as well, and that ends the list in ReadList.
std::optional<Ach_Target> ReadTarget(pugi::xml_node node, const std::string& where)
{
    Ach_Target tier;
    AttributeReader read(node, where);
    int rewardValue = 0;
    std::string rewardType;
    if (!read.Read("id", tier.id, ParseInt) || !read.Read("targetCompleted", tier.targetCompleted, ParseBool)
        || !read.Read("rewardCollected", tier.rewardCollected, ParseBool) || !read.Text("rewardType", rewardType)
        || !read.Read("rewardValue", rewardValue, ParseInt) || !read.Text("desc", tier.desc)
        || !read.Read("totalScore", tier.totalScore, ParseScore) || !read.Read("currentScore", tier.currentScore, ParseScore))
        return std::nullopt;
    if (node.attribute("subTotalScore")
        && (!read.Read("subTotalScore", tier.subTotalScore, ParseScore) || !read.Read("subCurrentScore", tier.subCurrentScore, ParseScore)))
        return std::nullopt;
    tier.completionRewards.emplace_back(RewardTypeNamed(rewardType), rewardValue);
    return tier;
}

std::optional<Achievements> ReadAchievement(pugi::xml_node node)
{
    Achievements achievement;
    const std::string where = std::string("achievement \"") + node.attribute("id").value() + "\"";
    AttributeReader read(node, where);
    if (!read.Text("id", achievement.id) || !read.Text("title", achievement.title) || !read.Read("star", achievement.star, ParseInt)
        || !read.Read("completed", achievement.completed, ParseBool) || !read.Read("targetCount", achievement.targetCount, ParseInt)
        || !read.Read("isShow", achievement.isShow, ParseBool))
        return std::nullopt;
    // Unlike the attributes above, this one may be absent or unreadable without stopping the list;
    // it then counts as not done.
    if (node.attribute("toDayDone"))
        achievement.toDayDone = ParseBool(node.attribute("toDayDone").value()).value_or(false);
    // Splits the comma list and drops parts that are not numbers: "9,x,10" gives 9 and 10. The two
    // std::min calls handle the last part, where find returns npos. Without the attribute the list
    // stays empty, so no report moves the achievement.
    std::string_view reports = node.attribute("progress").value();
    while (!reports.empty()) {
        const std::size_t comma = std::min(reports.find(','), reports.size());
        if (auto id = ParseInt(reports.substr(0, comma)))
            achievement.progress.push_back(*id);
        reports.remove_prefix(std::min(comma + 1, reports.size()));
    }
    for (pugi::xml_node child : node.children(kTarget)) {
        auto tier = ReadTarget(child, where + " tier " + child.attribute("id").value());
        if (!tier)
            return std::nullopt;
        achievement.target.push_back(std::move(*tier));
    }
    return achievement;
}

// Finds the tier by its id attribute, not by position. With no match it returns an empty node,
// which tests false, so callers check it before writing.
pugi::xml_node TargetElement(pugi::xml_node achievement, int tierId)
{
    for (pugi::xml_node child : achievement.children(kTarget))
        if (ParseInt(child.attribute("id").value()) == tierId)
            return child;
    return {};
}

bool HasElementWithId(const pugi::xml_node& root, const char* id)
{
    for (pugi::xml_node child : root.children(kElement))
        if (std::strcmp(child.attribute("id").value(), id) == 0)
            return true;
    return false;
}

void Set(pugi::xml_node node, const char* name, const std::string& value)
{
    if (pugi::xml_attribute attribute = node.attribute(name))
        attribute.set_value(value.c_str());
    else
        node.append_attribute(name).set_value(value.c_str());
}

// The reward of a collect goes into the record together with its entry, in one
// save, so neither can be kept without the other.
void RecordCollect(const std::string& entry, const RewardData& reward)
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile) {
        Log::Warning("achievements: no profile to record ", entry, " in");
        return;
    }
    UserProfileData& record = *profile->_UserProfileData;
    // The entry goes in ahead of the branches, so that it is there when the record is saved. The
    // last branch serves rewards of value 0 or of other types, such as HintPower: the entry is
    // written and no coin or power is added.
    record.AppendCompletedAchievementID(entry);
    if (reward.Value > 0 && reward.RewardType == GameDataType::Coin)
        profile->UpdateTotalCoin(reward.Value, CoinType::freeCoins, false);
    else if (reward.Value > 0 && (reward.RewardType == GameDataType::RotatePower || reward.RewardType == GameDataType::BombPower))
        profile->UpdatePowerCount(reward.RewardType, reward.Value);
    else
        record.UserProfileDataClassToXml(true);
    record.UserProfileDataClassToAWS(UserProfileData::fieldToUpdateInAWS::AchivementData);
}

} // namespace

// Returns null when the template does not read. A failed write is not fatal: the copy in memory
// serves this run.
XMLParser::Document AchievementStore::FreshCopy()
{
    XMLParser::Document copy = XMLParser::ParseXML(TemplateResource, XMLParser::FileLocation::ApplicationResource, false);
    if (!copy) {
        Log::Error("achievements: the template ", TemplateResource, " does not read; no achievements this run");
        return nullptr;
    }
    // Achievement 2 is left out when multiplayer is off. This is decided at copy time, so
    // switching the setting later does not change a file that already exists.
    if (Locator::Get<Settings>().Get(setting::IsMultiplayerEnabled) == 0) {
        pugi::xml_node root = copy->document_element();
        for (pugi::xml_node child = root.child(kElement); child;) {
            // The next sibling is fetched first because remove_child destroys child, after which
            // it cannot be asked for its neighbour.
            pugi::xml_node next = child.next_sibling(kElement);
            if (std::strcmp(child.attribute("id").value(), "2") == 0)
                root.remove_child(child);
            child = next;
        }
    }
    if (!XMLParser::SaveXML(*copy, Achievement_XML_Name, true)) {
        Log::Error("achievements: ", Achievement_XML_Name, " could not be written; the copy is kept in memory");
        return copy;
    }
    XMLParser::Document saved = XMLParser::ParseXML(Achievement_XML_Name, XMLParser::FileLocation::PersistantResource, true);
    return saved ? saved : copy;
}

// Files of older versions lack some of the template's achievements; each is
// added once, and only when the file has none of that id.
void AchievementStore::PatchMissing(XMLParser::Document& doc)
{
    XMLParser::Document source = XMLParser::ParseXML(TemplateResource, XMLParser::FileLocation::ApplicationResource, false);
    if (!source) {
        Log::Error("achievements: the template ", TemplateResource, " does not read; no achievements this run");
        doc = nullptr;
        return;
    }
    pugi::xml_node root = doc->document_element();
    bool added = false;
    for (const char* id : kPatchedIds) {
        if (HasElementWithId(root, id))
            continue;
        for (pugi::xml_node child : source->document_element().children(kElement))
            if (std::strcmp(child.attribute("id").value(), id) == 0) {
                // Copies go to the end of the document, and list positions follow document order,
                // so a patched achievement can stand after higher ids. Look achievements up by id,
                // not by an assumed position.
                root.append_copy(child);
                added = true;
            }
    }
    if (added && XMLParser::SaveXML(*doc, Achievement_XML_Name, true))
        if (auto saved = XMLParser::ParseXML(Achievement_XML_Name, XMLParser::FileLocation::PersistantResource, true))
            doc = saved;
}

// The order matters: choose the document, patch it, rebuild the list, then replay the record onto
// that list. A fresh copy replaces a file that is missing or unreadable, or one met while
// AchievementDataUpdated is 0. Stars then return through the replay, but scores of tiers not yet
// collected start from the template's values, as the record's entries hold no scores.
bool AchievementStore::ParseXML_AchievementData()
{
    Settings& settings = Locator::Get<Settings>();
    XMLParser::Document doc = XMLParser::ParseXML(Achievement_XML_Name, XMLParser::FileLocation::PersistantResource, true);
    if (!doc || settings.Get(setting::AchievementDataUpdated) == 0) {
        if (XMLParser::FileExists(Achievement_XML_Name, XMLParser::FileLocation::PersistantResource) && !doc)
            Log::Warning("achievements: ", Achievement_XML_Name, " does not read; it starts again from the template");
        settings.Set(setting::AchievementDataUpdated, 1);
        doc = FreshCopy();
    }
    if (doc && settings.Get(setting::IsNewAchievePatch) == 0) {
        settings.Set(setting::IsNewAchievePatch, 1);
        PatchMissing(doc);
    }
    // m_doc has to live as long as m_elements, whose nodes are handles into it. Both lists are
    // cleared even when doc is null, so a failed load leaves no handles into the old document.
    m_doc = doc;
    achDetails.clear();
    m_elements.clear();
    if (!m_doc)
        return false;
    // A list cut short at a bad achievement still counts as loaded. The bad one and those behind
    // it are absent from achDetails, but their elements stay in m_doc and are written back by
    // Save.
    ReadList();
    // What was collected here is in the record too: a file replaced or saved
    // short of a collect gets those stars back.
    if (UserProfile* profile = UserProfile::Instance()) {
        const std::string& completed = profile->_UserProfileData->_CompletedAchievementIds;
        if (!completed.empty() && completed != "NA")
            AchievementSaveInXml(completed);
    }
    return true;
}

bool AchievementStore::ReadList()
{
    // Both vectors grow together, after a full read of the element, so m_elements[i] belongs to
    // achDetails[i].
    for (pugi::xml_node element : m_doc->document_element().children(kElement)) {
        auto achievement = ReadAchievement(element);
        if (!achievement)
            return false;
        achDetails.push_back(std::move(*achievement));
        m_elements.push_back(element);
    }
    return true;
}

int AchievementStore::IndexOf(const std::string& id) const
{
    for (std::size_t i = 0; i < achDetails.size(); ++i)
        if (achDetails[i].id == id)
            return static_cast<int>(i);
    return -1;
}

RewardData AchievementStore::UpdateAchievementsData(int id)
{
    RewardData credited(GameDataType::Coin, 0);
    if (!m_doc)
        return credited;
    const std::string idText = EnUsFormat::Integer(id);
    int p = -1;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].attribute("id").value() == idText) {
            p = static_cast<int>(i);
            break;
        }
    if (p < 0) {
        Log::Warning("achievements: no achievement ", idText, " to collect");
        Save();
        return credited;
    }
    Achievements& achievement = achDetails[p];
    pugi::xml_node element = m_elements[p];
    // targetCount comes from an attribute and may differ from the number of tiers read, so both
    // are checked; the second test keeps the index below from running past the end of target.
    if (achievement.star >= achievement.targetCount || achievement.star >= static_cast<int>(achievement.target.size())) {
        Log::Warning("achievements: ", idText, " has no tier left to collect");
        return credited;
    }
    if (pugi::xml_attribute daily = element.attribute("toDayDone"))
        daily.set_value(achievement.toDayDone ? "true" : "false");
    // star counts from 0 and tier ids from 1: with star 2 this is target[2] and the element with
    // id 3. The flags are copied as they stand in memory, so the caller must set rewardCollected
    // before this call.
    const Ach_Target& tier = achievement.target[achievement.star];
    if (pugi::xml_node target = TargetElement(element, achievement.star + 1)) {
        Set(target, "rewardCollected", BoolText(tier.rewardCollected));
        Set(target, "targetCompleted", BoolText(tier.targetCompleted));
    }
    if (!tier.completionRewards.empty())
        credited = tier.completionRewards.front();
    ++achievement.star;
    Set(element, "star", EnUsFormat::Integer(achievement.star));
    // For achievement 3 with three tiers, the first collect gives the entry "3_1_0" and the third
    // gives "3_3_1", the last digit telling that all are collected.
    std::string entry = idText + "_" + EnUsFormat::Integer(achievement.star);
    if (achievement.star == achievement.targetCount) {
        achievement.completed = true;
        Set(element, "completed", "True");
        entry += "_1";
    } else {
        entry += "_0";
    }
    // The profile comes before the achievements file. If the file's save fails, an entry kept in
    // the record lets the next load lift the star again, without a second reward.
    RecordCollect(entry, credited);
    Save();
    return credited;
}

// Credits no reward, and replaying the same text changes nothing the second time, since a star no
// higher than the present one is skipped. The file is saved once, after the last entry.
void AchievementStore::AchievementSaveInXml(const std::string& CompletedAchievementIds)
{
    if (!m_doc)
        return;
    bool changed = false;
    std::string_view rest = CompletedAchievementIds;
    while (!rest.empty()) {
        const std::size_t semicolon = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, semicolon);
        rest.remove_prefix(std::min(semicolon + 1, rest.size()));
        const std::size_t underscore = entry.find('_');
        if (underscore == std::string_view::npos) {
            Log::Warning("achievements: restore skips \"", entry, "\" (no star)");
            continue;
        }
        // Takes what lies between the first two underscores: "1_2_0" gives "2". Without a second
        // underscore the length becomes huge and substr stops at the end, so "1_2" reads the same.
        // The third part is ignored; completion follows from targetCount.
        const std::string_view starPart = entry.substr(underscore + 1, entry.find('_', underscore + 1) - (underscore + 1));
        const std::optional<int> star = ParseInt(starPart);
        if (!star) {
            Log::Warning("achievements: restore skips \"", entry, "\" (the star does not read)");
            continue;
        }
        const int p = IndexOf(std::string(entry.substr(0, underscore)));
        if (p < 0) {
            Log::Warning("achievements: restore skips \"", entry, "\" (no such achievement)");
            continue;
        }
        Achievements& achievement = achDetails[p];
        // With targetCount 3 a star of 5 becomes 3 and -1 becomes 0. The inner max keeps the upper
        // bound from going below the lower, for which std::clamp is undefined.
        const int clamped = std::clamp(*star, 0, std::max(achievement.targetCount, 0));
        if (clamped != *star)
            Log::Warning("achievements: restore takes \"", entry, "\" as star ", clamped);
        if (clamped <= achievement.star)
            continue; // a star collected here is never taken back
        achievement.star = clamped;
        if (clamped == achievement.targetCount)
            achievement.completed = true;
        pugi::xml_node element = m_elements[p];
        // One entry fills every tier below its star: "1_3_1" alone marks the first three, so
        // earlier entries may be missing. The loop also ends at the tiers read, as targetCount can
        // be larger.
        for (int i = 0; i < clamped && i < static_cast<int>(achievement.target.size()); ++i) {
            Ach_Target& tier = achievement.target[i];
            tier.targetCompleted = tier.rewardCollected = true;
            tier.currentScore = tier.totalScore;
            if (pugi::xml_node target = TargetElement(element, i + 1)) {
                Set(target, "targetCompleted", "True");
                Set(target, "rewardCollected", "True");
                Set(target, "currentScore", ScoreText(tier.currentScore));
            }
        }
        Set(element, "star", EnUsFormat::Integer(achievement.star));
        Set(element, "completed", BoolText(achievement.completed));
        changed = true;
    }
    if (changed)
        Save();
}

// Each tier keeps its own score, and one report moves all open tiers of a matching achievement.
// With scores of 8 against goals of 10 and 50, adding 5 gives 10 and 13: the first is reached and
// the second goes on.
AchievementStore::Progress AchievementStore::UpdateProgress(int reportId, int value, bool asNewValue)
{
    Progress result;
    if (!m_doc)
        return result;
    for (std::size_t i = 0; i < achDetails.size(); ++i) {
        Achievements& achievement = achDetails[i];
        if (achievement.completed || std::find(achievement.progress.begin(), achievement.progress.end(), reportId) == achievement.progress.end())
            continue;
        // Tiers before star were collected already. The max stops a negative star from turning
        // into a huge size_t.
        for (std::size_t k = std::max(achievement.star, 0); k < achievement.target.size(); ++k) {
            Ach_Target& tier = achievement.target[k];
            if (tier.targetCompleted)
                continue;
            // A new value cannot lower the score; an added negative one can, down to 0. The sum is
            // clamped in double before it is narrowed to float, and the inner max keeps the
            // clamp's bounds in order if a goal is negative.
            const double raised = asNewValue ? std::max<double>(tier.currentScore, value) : double(tier.currentScore) + value;
            const float next = static_cast<float>(std::clamp<double>(raised, 0, std::max(tier.totalScore, 0.0f)));
            if (next == tier.currentScore)
                continue;
            tier.currentScore = next;
            pugi::xml_node target = TargetElement(m_elements[i], tier.id);
            if (target)
                Set(target, "currentScore", ScoreText(next));
            // A tier needs a positive goal to be reached; without the first test, one with goal 0
            // would count as reached when its score fell to 0.
            if (tier.totalScore > 0 && next >= tier.totalScore) {
                tier.targetCompleted = true;
                if (target)
                    Set(target, "targetCompleted", "True");
                result.reached.push_back({ static_cast<int>(i), static_cast<int>(k) });
            }
            result.changed = true;
        }
    }
    return result;
}

bool AchievementStore::Save() { return m_doc && XMLParser::SaveXML(*m_doc, Achievement_XML_Name, true); }

} // namespace tessivo

#pragma once

#include "profile/Achievements.h"
#include "profile/XMLParser.h"

#include <string>
#include <vector>

namespace tessivo {

// The player's achievements: the enciphered "AchievementData.xml" in the
// private data folder, first copied from the resource "DataFiles/AchievementData",
// and the list read from it. Every change is made to the document and the list
// together, and the whole file is saved. Plain data work: the scene's
// UserDataManager owns one, loads it 0.5 s after start and routes the reports.
class AchievementStore {
public:
    static constexpr const char* Achievement_XML_Name = "AchievementData.xml";
    static constexpr const char* TemplateResource = "DataFiles/AchievementData";

    // Builds or loads the file and fills achDetails; false when no list could be read.
    bool ParseXML_AchievementData();
    bool Loaded() const { return m_doc != nullptr; }

    // Records the collect of achievement id's current tier (the caller marked it
    // collected in memory): its star goes up, the entry goes into the player's
    // completed-achievements text and the tier's reward is credited, in one save
    // of the player's record; then the file is saved. The reward credited, none
    // (Value 0) when nothing was collected.
    RewardData UpdateAchievementsData(int id);

    // Replays a completed-achievements text ("1_1_0;1_2_0;3_1_0") into the list
    // and the file. A star is taken within 0..targetCount and never lowers one
    // that is there; malformed entries and unknown ids are skipped.
    void AchievementSaveInXml(const std::string& CompletedAchievementIds);

    // Progress a report brings: with asNewValue the value is the new progress
    // (kept only when higher), else it is added. Every tier not yet reached of an
    // achievement that counts this report moves; what changed stays unsaved
    // until Save.
    struct Progress {
        bool changed = false;
        struct Reached {
            int achievement; // position in achDetails
            int tier; // position in its target list
        };
        std::vector<Reached> reached; // tiers whose goal this report reached
    };
    Progress UpdateProgress(int reportId, int value, bool asNewValue);

    bool Save();

    // Position in achDetails of the first achievement with that id; -1 when none.
    int IndexOf(const std::string& id) const;

    // The loaded achievements in document order: position i is the i-th
    // Achievement element. The screens change isShow, a tier's rewardCollected
    // and toDayDone here directly.
    std::vector<Achievements> achDetails;

private:
    XMLParser::Document FreshCopy();
    void PatchMissing(XMLParser::Document& doc);
    bool ReadList();

    XMLParser::Document m_doc;
    std::vector<pugi::xml_node> m_elements; // the Achievement element of each entry of achDetails
};

} // namespace tessivo

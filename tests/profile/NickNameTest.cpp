/*
 * Pins what a typed nickname becomes and where the result goes. The table covers the cleaning
 * alone; the record test then follows one name through the setter to memory, the save on disk, the
 * cloud and the tournament link.
 */
#include "ProfileFixture.h"

#include "profile/NickName.h"
#include "profile/UserProfile.h"
#include "tournament/links/TournamentLink.h"

namespace tessivo {

TEST(NickNameTest, CleanedBeforeItIsKept)
{
    // Some literals are split in two because a \x escape takes in every hex digit after it:
    // "\x01B" would be one character, not two. The limit of 20 counts characters, so the 21 of the
    // accented name lose one letter although they take 25 bytes.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        { "  Ann  ", "Ann" },
        { "A\x01" "B\tC\r\n", "ABC" },
        { "\xC2\x85" "Bob\x7F", "Bob" }, // C1 and DEL are control characters too
        { "\xE3\x80\x80Kai\xC2\xA0", "Kai" }, // ideographic and no-break spaces at the ends
        { "Jo Ann", "Jo Ann" },
        { "xxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx" },
        { "\xC3\x89milie\xC3\x9Cnal\xC3\x98" "deg\xC3\xA5rdLund", "\xC3\x89milie\xC3\x9Cnal\xC3\x98" "deg\xC3\xA5rdLun" }, // 20 characters, not bytes
        { "abcdefghijklmnopqrs tuv", "abcdefghijklmnopqrs" }, // cut at 20, then the space goes
        { "\xE5\x90\x8D\xE5\x89\x8D", "\xE5\x90\x8D\xE5\x89\x8D" },
        { "\xFFZoe\xC3", "Zoe" }, // bytes that are no UTF-8
        { "\xED\xA0\x80X\xC0\xAF", "X" }, // a surrogate and an overlong "/"
        { " \t\n ", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NickName::Clean(c.typed), c.kept) << c.typed;
}

using NickNameRecordTest = ProfileManagerFixture;

TEST_F(NickNameRecordTest, OnlyACleanNameIsStoredAndSent)
{
    RecordingTournamentLink tournament;
    m_provided.Provide<TournamentLink>(tournament);
    auto profile = StartProfile();
    auto& record = *profile->_UserProfileData;
    record.setUserNickName("\t Mira\x07 ");
    EXPECT_EQ(record._UserNickName, "Mira");
    EXPECT_EQ(SavedRecord()._UserNickName, "Mira");
    ASSERT_EQ(m_cloud.updates.size(), 1u);
    EXPECT_EQ(m_cloud.updates[0].values[0].fieldValue, "Mira");
    EXPECT_EQ(tournament.usernames, std::vector<std::string> { "Mira" });

    // Cleaning leaves an empty name, which must neither replace the old one nor cause a second
    // cloud update.
    record.setUserNickName("\x01\x02   ");
    EXPECT_EQ(record._UserNickName, "Mira") << "nothing left of it: ignored";
    EXPECT_EQ(m_cloud.updates.size(), 1u);
}

} // namespace tessivo

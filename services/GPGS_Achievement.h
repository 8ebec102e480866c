#pragma once

namespace tessivo {

// The game's goals on the game-services platform. Each operation reports only
// while the player is signed in and ignores the platform's answer; the
// platform's achievement ids are ours to choose, three per goal.
class GPGS_Achievement {
public:
    static void ShowAchievement();

    static void Play_no_Classic_Puzzle(int value);
    static void Play_no_hexa_puzzles(int value);
    static void Collect_no_daily_reward(int value);
    static void Use_no_item_in_customize(int value);
    static void Use_no_rescue_in_classic_puzzle(int value);
    static void Use_no_rescue_in_hexa_puzzle(int value);
    // Goals the platform has no achievements for: nothing is reported.
    static void Beat_your_own_score_in_classic_mode(int) {}
    static void Beat_your_own_score_in_hexa_puzzle_mode(int) {}
    static void Score_no_in_classic_puzzle_mode(int) {}
    static void Score_no_in_classic_hexa_mode(int) {}
};

} // namespace tessivo

#pragma once

namespace tessivo {

// The combo: each placement that blasts raises the stage; from stage 2 points
// are multiplied and each blast earns a bonus. A placement without a blast, or
// the bar draining, ends it.
class Multiplier {
public:
    // Returns the new stage.
    int UpdateMultiplierBar(bool matched)
    {
        if (!matched) {
            ResetMultiplierBar();
            return 0;
        }
        ++m_stage;
        if (m_stage >= 2)
            m_active = true;
        return m_stage;
    }
    // Also the end of the 5 s drain.
    void ResetMultiplierBar()
    {
        m_stage = 0;
        m_active = false;
    }

    int multiplierBlocksStage() const { return m_stage; }
    bool isMultiplierBarActive() const { return m_active; }
    // Bonus points a blast adds once (before multiplication).
    int BlastBonus() const { return m_stage > 1 ? m_stage - 1 : 0; }
    // Look of the stage: colours, sprite and sound repeat every six stages.
    int Variant() const { return m_stage >= 2 ? (m_stage - 2) % 6 : 0; }

private:
    int m_stage = 0;
    bool m_active = false;
};

} // namespace tessivo

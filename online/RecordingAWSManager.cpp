#include "online/RecordingAWSManager.h"

namespace tessivo {

void RecordingAWSManager::UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                                          UpdateExpressionType kind, Completion callback)
{
    Held held { table, std::move(keys), std::move(values), kind, std::move(callback) };
    if (holdUpdates)
        m_held.push_back(std::move(held));
    else
        Send(std::move(held));
}

void RecordingAWSManager::SendHeld()
{
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& h : held)
        Send(std::move(h));
}

void RecordingAWSManager::Send(Held held)
{
    Update update { held.table, held.keys ? held.keys(*this) : std::vector<AttributeField> {}, std::move(held.values), held.kind };
    updates.push_back(update);
    if (onSend)
        onSend(updates.back());
    if (held.callback)
        held.callback(succeed);
}

} // namespace tessivo

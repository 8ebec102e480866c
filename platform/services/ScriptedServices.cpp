#include "platform/services/ScriptedServices.h"

#include "core/Log.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace tessivo {

namespace {
// What the desktop answers without a script.
SdkAnswer DesktopAnswer(const std::string& sdk, const std::string& request)
{
    if (sdk == "analytics")
        return { SdkAnswer::Outcome::Success, {} };
    if (sdk == "store")
        return { SdkAnswer::Outcome::Cancel, {} }; // no update, no review sheet
    return { SdkAnswer::Outcome::Error, "no " + sdk + " on the desktop" };
}

std::optional<SdkAnswer> ParseAnswer(const nlohmann::json& entry, double& delay)
{
    std::string outcome, message;
    if (entry.is_string()) {
        outcome = entry.get<std::string>();
        if (const auto colon = outcome.find(':'); colon != std::string::npos) {
            message = outcome.substr(colon + 1);
            message.erase(0, message.find_first_not_of(' '));
            outcome.resize(colon);
        }
    } else if (entry.is_object()) {
        outcome = entry.value("outcome", std::string("success"));
        message = entry.value("message", std::string());
        if (const auto it = entry.find("delay"); it != entry.end() && it->is_number())
            delay = std::max(0.0, it->get<double>());
    } else {
        return std::nullopt;
    }
    if (outcome == "success")
        return SdkAnswer { SdkAnswer::Outcome::Success, {} };
    if (outcome == "cancel")
        return SdkAnswer { SdkAnswer::Outcome::Cancel, {} };
    if (outcome == "error")
        return SdkAnswer { SdkAnswer::Outcome::Error, message.empty() ? "error" : message };
    return std::nullopt;
}
} // namespace

const char* SdkAnswer::Name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Success:
        return "success";
    case Outcome::Cancel:
        return "cancel";
    case Outcome::Error:
        break;
    }
    return "error";
}

std::unique_ptr<ScriptedServices> ScriptedServices::Make(const std::string& provider, After after)
{
    constexpr std::string_view kScripted = "scripted:";
    if (provider.rfind(kScripted, 0) == 0) {
        const std::string path = provider.substr(kScripted.size());
        std::ifstream in(path);
        nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
        if (in && script.is_object()) {
            auto services = std::make_unique<ScriptedServices>(std::move(script), std::move(after));
            services->m_name = "scripted";
            return services;
        }
        Log::Warning("outside services: the script ", path, " cannot be read as a JSON object; the desktop's stand-ins answer");
    } else if (!provider.empty() && provider != "none") {
        Log::Warning("outside services: unknown provider '", provider, "'; the desktop's stand-ins answer");
    }
    return std::make_unique<ScriptedServices>(nlohmann::json::object(), std::move(after));
}

ScriptedServices::ScriptedServices(nlohmann::json script, After after) : m_script(std::move(script)), m_after(std::move(after)) {}

ScriptedServices::~ScriptedServices() { *m_alive = false; }

void ScriptedServices::Answer(const std::string& sdk, const std::string& request, std::string detail, SdkDone done)
{
    double delay = m_script.value("delay", 0.0);
    SdkAnswer answer = DesktopAnswer(sdk, request);
    const nlohmann::json* list = nullptr;
    if (auto s = m_script.find(sdk); s != m_script.end() && s->is_object())
        if (auto r = s->find(request); r != s->end() && r->is_array() && !r->empty())
            list = &*r;
    if (list) {
        std::size_t& next = m_next[sdk + "/" + request];
        const nlohmann::json& entry = (*list)[std::min(next, list->size() - 1)];
        ++next;
        if (auto parsed = ParseAnswer(entry, delay))
            answer = *parsed;
        else
            Log::Warning("outside services: the script's answer ", entry.dump(), " to ", sdk, " ", request, " is not one; ",
                         SdkAnswer::Name(answer.outcome), " instead");
    }
    m_calls.push_back({ sdk, request, std::move(detail), SdkAnswer::Name(answer.outcome) });
    if (!done)
        return;
    m_after(delay, [alive = std::weak_ptr<bool>(m_alive), done = std::move(done), answer] {
        if (!alive.expired())
            done(answer);
    });
}

void ScriptedServices::SignIn(bool silent, SdkDone done) { Answer("game_services", "sign_in", silent ? "silent" : "", std::move(done)); }
void ScriptedServices::UnlockAchievement(const std::string& id, SdkDone done) { Answer("game_services", "unlock", id, std::move(done)); }
void ScriptedServices::IncrementAchievement(const std::string& id, int steps, SdkDone done)
{
    Answer("game_services", "increment", id + " " + std::to_string(steps), std::move(done));
}
void ScriptedServices::ShowAchievements(SdkDone done) { Answer("game_services", "show", "", std::move(done)); }
void ScriptedServices::LogIn(SdkDone done) { Answer("social", "log_in", "", std::move(done)); }
void ScriptedServices::LogOut() { m_calls.push_back({ "social", "log_out", "", "success" }); }
void ScriptedServices::CheckDependencies(SdkDone done) { Answer("analytics", "dependencies", "", std::move(done)); }
void ScriptedServices::CheckForUpdate(SdkDone done) { Answer("store", "update", "", std::move(done)); }
void ScriptedServices::RequestReview(SdkDone done) { Answer("store", "review", "", std::move(done)); }
void ScriptedServices::Share(const std::string& text, SdkDone done) { Answer("share", "share", text, std::move(done)); }

nlohmann::json ScriptedServices::Dump() const
{
    nlohmann::json calls = nlohmann::json::array();
    for (const Call& c : m_calls) {
        nlohmann::json call = { { "sdk", c.sdk }, { "request", c.request }, { "outcome", c.outcome } };
        if (!c.detail.empty())
            call["detail"] = c.detail;
        calls.push_back(std::move(call));
    }
    return { { "provider", m_name }, { "calls", std::move(calls) } };
}

} // namespace tessivo

/*
 * Answers requests to the outside services from a JSON script, or with the desktop's fixed answers
 * where the script has none. Most requests go through Answer, which picks an entry with Next,
 * reads it with ParseAnswer, records the call at once and leaves the delivery to Later; Graph and
 * AppRequestDialog take the same steps themselves because their results have another shape. A
 * successful sign-in, login, initialization or commit changes the state when its answer is
 * delivered, not when it is asked for. Nothing here locks, so requests and the callbacks run by
 * After belong on one thread.
 */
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
    // Analytics succeeds so that a start waiting on its dependencies goes on; any other service
    // gets an error naming it, such as "no store on the desktop".
    if (sdk == "analytics")
        return { SdkAnswer::Outcome::Success, {} };
    return { SdkAnswer::Outcome::Error, "no " + sdk + " on the desktop" };
}

// Gives nothing for an entry that is no answer, which leaves the fallback to the caller. The
// caller passes the shared delay in, and only an object with a numeric "delay" replaces it.
std::optional<SdkAnswer> ParseAnswer(const nlohmann::json& entry, double& delay)
{
    std::string outcome, message;
    if (entry.is_string()) {
        outcome = entry.get<std::string>();
        // Only the first colon splits: "error: the network is down" becomes outcome "error" and
        // message "the network is down", and later colons stay in the message.
        if (const auto colon = outcome.find(':'); colon != std::string::npos) {
            message = outcome.substr(colon + 1);
            message.erase(0, message.find_first_not_of(' '));
            outcome.resize(colon);
        }
    } else if (entry.is_object()) {
        outcome = entry.value("outcome", std::string("success"));
        message = entry.value("message", std::string());
        // A negative delay counts as 0.
        if (const auto it = entry.find("delay"); it != entry.end() && it->is_number())
            delay = std::max(0.0, it->get<double>());
    } else {
        return std::nullopt;
    }
    if (outcome == "success")
        return SdkAnswer { SdkAnswer::Outcome::Success, message }; // what the service hands back, such as a review's handle
    if (outcome == "cancel")
        return SdkAnswer { SdkAnswer::Outcome::Cancel, {} };
    // An error always carries some text, because a Graph answer with an empty error text would
    // read as a success.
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

// Falls back to an empty script under the name "none", so the caller gets an object whatever the
// setting says. An empty provider means "none" too, without a warning.
std::unique_ptr<ScriptedServices> ScriptedServices::Make(const std::string& provider, After after)
{
    constexpr std::string_view kScripted = "scripted:";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix; "scripted:a.json" leaves the path "a.json".
    if (provider.rfind(kScripted, 0) == 0) {
        const std::string path = provider.substr(kScripted.size());
        std::ifstream in(path);
        // With exceptions off, bad JSON or a file that did not open gives a discarded value, which
        // is_object turns down below.
        nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
        if (in && script.is_object()) {
            auto services = std::make_unique<ScriptedServices>(std::move(script), std::move(after));
            // Only here does the name become "scripted"; an object built directly from a script
            // answers from it but offers neither game services nor the social network.
            services->m_name = "scripted";
            return services;
        }
        Log::Warning("outside services: the script ", path, " cannot be read as a JSON object; the desktop's stand-ins answer");
    } else if (!provider.empty() && provider != "none") {
        Log::Warning("outside services: unknown provider '", provider, "'; the desktop's stand-ins answer");
    }
    return std::make_unique<ScriptedServices>(nlohmann::json::object(), std::move(after));
}

ScriptedServices::ScriptedServices(nlohmann::json script, After after) : m_script(std::move(script)), m_after(std::move(after))
{
    m_authenticated = Section("game_services").value("authenticated", false);
    m_loggedIn = Section("social").value("logged_in", false);
    m_initialized = Section("social").value("initialized", false);
}

ScriptedServices::~ScriptedServices() { *m_alive = false; }

// A section that is absent or not an object reads as empty, so callers can ask for values with
// defaults. The reference points into m_script or the static object and needs no copy.
const nlohmann::json& ScriptedServices::Section(const std::string& sdk) const
{
    static const nlohmann::json empty = nlohmann::json::object();
    auto s = m_script.find(sdk);
    return s != m_script.end() && s->is_object() ? *s : empty;
}

// Passing a list overrides the lookup in the section, as Graph does. The result points into that
// list, so it lives no longer than the list does.
const nlohmann::json* ScriptedServices::Next(const std::string& sdk, const std::string& request, const nlohmann::json* list)
{
    if (!list) {
        const nlohmann::json& section = Section(sdk);
        auto r = section.find(request);
        list = r != section.end() ? &*r : nullptr;
    }
    if (!list || !list->is_array() || list->empty())
        return nullptr;
    std::size_t& next = m_next[sdk + "/" + request];
    // With ["cancel", "success"] the calls read index 0, then 1, then min(2, 1) = 1 from there on,
    // which is how the last answer repeats.
    const nlohmann::json& entry = (*list)[std::min(next, list->size() - 1)];
    ++next;
    return &entry;
}

// The calls capture this, and After may run them once the services are gone. The weak pointer
// expires with m_alive, so such a late call is dropped before it touches the object.
void ScriptedServices::Later(double delay, std::function<void()> call)
{
    m_after(delay, [alive = std::weak_ptr<bool>(m_alive), call = std::move(call)] {
        if (!alive.expired())
            call();
    });
}

// The outcome is settled and recorded at the request, so m_calls keeps the order of asking even
// when delays deliver the answers in another order.
void ScriptedServices::Answer(const std::string& sdk, const std::string& request, std::string detail, SdkDone done)
{
    double delay = m_script.value("delay", 0.0);
    SdkAnswer answer = DesktopAnswer(sdk, request);
    if (const nlohmann::json* entry = Next(sdk, request)) {
        if (auto parsed = ParseAnswer(*entry, delay))
            answer = *parsed;
        else
            Log::Warning("outside services: the script's answer ", entry->dump(), " to ", sdk, " ", request, " is not one; ",
                         SdkAnswer::Name(answer.outcome), " instead");
    }
    m_calls.push_back({ sdk, request, std::move(detail), SdkAnswer::Name(answer.outcome) });
    if (done)
        Later(delay, [done = std::move(done), answer] { done(answer); });
}

// A script offers what it answers for, unless it takes it away; "none" offers nothing.
bool ScriptedServices::HasGameServices() const
{
    // The section's mere presence offers the service; "available" is needed only to take it away.
    return m_name == "scripted" && m_script.contains("game_services") && Section("game_services").value("available", true);
}
bool ScriptedServices::HasSocialNetwork() const
{
    return m_name == "scripted" && m_script.contains("social") && Section("social").value("available", true);
}

void ScriptedServices::SignIn(bool silent, SdkDone done)
{
    // Wrapping done gives Answer a callback even when the caller passed none, so the sign-in still
    // takes effect. Until the delay has passed, IsAuthenticated keeps its old value.
    Answer("game_services", "sign_in", silent ? "silent" : "", [this, done = std::move(done)](const SdkAnswer& answer) {
        if (answer.ok())
            m_authenticated = true;
        if (done)
            done(answer);
    });
}
std::string ScriptedServices::PlayerName() const { return m_authenticated ? Section("game_services").value("name", std::string()) : std::string(); }
void ScriptedServices::UnlockAchievement(const std::string& id, SdkDone done) { Answer("game_services", "unlock", id, std::move(done)); }
void ScriptedServices::IncrementAchievement(const std::string& id, int steps, SdkDone done)
{
    Answer("game_services", "increment", id + " " + std::to_string(steps), std::move(done));
}
void ScriptedServices::ShowAchievements(SdkDone done) { Answer("game_services", "show", "", std::move(done)); }

// The client is this same object, so the caller must not delete it or keep it longer than the
// services.
SavedGameClient* ScriptedServices::SavedGames() { return m_script.contains("saved_games") ? this : nullptr; }
void ScriptedServices::OpenSavedGame(const std::string& name, Opened done)
{
    // The description is taken at the request, while ReadSavedGame looks its bytes up at the
    // answer. A slot never committed opens with an empty description.
    SavedGame game { name, savedGame(name).description };
    Answer("saved_games", "open", name, [done = std::move(done), game](const SdkAnswer& answer) {
        if (done)
            done(answer, game);
    });
}
void ScriptedServices::ReadSavedGame(const SavedGame& game, Read done)
{
    Answer("saved_games", "read", game.name, [this, done = std::move(done), name = game.name](const SdkAnswer& answer) {
        // A commit delivered between the request and this answer is therefore seen by the read.
        if (done)
            done(answer, answer.ok() ? savedGame(name).bytes : std::string());
    });
}
void ScriptedServices::CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes, SdkDone done)
{
    Answer("saved_games", "commit", game.name + " : " + description,
           [this, done = std::move(done), name = game.name, slot = Slot { description, bytes }](const SdkAnswer& answer) {
               if (answer.ok())
                   m_slots[name] = slot;
               if (done)
                   done(answer);
           });
}
ScriptedServices::Slot ScriptedServices::savedGame(const std::string& name) const
{
    // Looking up with find keeps a mere read from creating a slot.
    auto it = m_slots.find(name);
    return it != m_slots.end() ? it->second : Slot {};
}

void ScriptedServices::Initialize(SdkDone done)
{
    Answer("social", "initialize", "", [this, done = std::move(done)](const SdkAnswer& answer) {
        if (answer.ok())
            m_initialized = true;
        if (done)
            done(answer);
    });
}
// There is no answer to wait for, so the script is not asked and the call is recorded as a
// success.
void ScriptedServices::ActivateApp() { m_calls.push_back({ "social", "activate", "", "success" }); }
void ScriptedServices::LogIn(const std::vector<std::string>& readPermissions, SdkDone done)
{
    // The permissions asked for are joined by commas for the record only; what Permissions reports
    // comes from the script.
    std::string detail;
    for (const std::string& p : readPermissions)
        detail += (detail.empty() ? "" : ",") + p;
    Answer("social", "log_in", std::move(detail), [this, done = std::move(done)](const SdkAnswer& answer) {
        if (answer.ok())
            m_loggedIn = true;
        if (done)
            done(answer);
    });
}
void ScriptedServices::LogOut()
{
    m_loggedIn = false;
    m_calls.push_back({ "social", "log_out", "", "success" });
}
std::vector<std::string> ScriptedServices::Permissions() const
{
    std::vector<std::string> names;
    if (!m_loggedIn)
        return names;
    const nlohmann::json& section = Section("social");
    // An empty list in the script means no permissions at all; "public_profile" stands in only
    // when there is no list.
    if (auto p = section.find("permissions"); p != section.end() && p->is_array()) {
        for (const auto& name : *p)
            if (name.is_string())
                names.push_back(name.get<std::string>());
    } else {
        names.push_back("public_profile");
    }
    return names;
}

// Each method and path has its own list and its own count in m_next, so "GET /me" and "DELETE /me"
// advance apart.
void ScriptedServices::Graph(const std::string& path, const std::string& method, GraphDone done)
{
    const std::string key = method + " " + path;
    double delay = m_script.value("delay", 0.0);
    GraphAnswer answer { "no social on the desktop", false, {} };
    // value returns a copy, which this reference keeps alive to the end of the method; list and
    // entry below point into it.
    const nlohmann::json& graph = Section("social").value("graph", nlohmann::json::object());
    const nlohmann::json* list = nullptr;
    if (auto it = graph.find(key); it != graph.end())
        list = &*it;
    if (const nlohmann::json* entry = Next("social", "graph " + key, list)) {
        double ownDelay = delay;
        // An object with none of these keys is read as a plain outcome instead, by ParseAnswer.
        if (entry->is_object() && (entry->contains("answer") || entry->contains("raw") || entry->contains("error") ||
                                   entry->contains("cancel"))) {
            answer = {};
            if (auto d = entry->find("delay"); d != entry->end() && d->is_number())
                ownDelay = std::max(0.0, d->get<double>());
            if (auto a = entry->find("answer"); a != entry->end())
                answer.raw = a->dump();
            // "raw" wins over "answer" when both are given, and lets a script send text that is
            // not valid JSON.
            answer.raw = entry->value("raw", answer.raw);
            answer.error = entry->value("error", std::string());
            answer.cancelled = entry->value("cancel", false);
        } else if (auto parsed = ParseAnswer(*entry, ownDelay)) {
            // A plain "success" sends "{}" so that the caller has an object to parse; "error:
            // offline" gives the error "offline" and no raw text.
            answer = { parsed->outcome == SdkAnswer::Outcome::Error ? parsed->message : std::string(),
                       parsed->outcome == SdkAnswer::Outcome::Cancel, parsed->ok() ? "{}" : "" };
        } else {
            Log::Warning("outside services: the script's Graph answer ", entry->dump(), " to ", key, " is not one");
        }
        delay = ownDelay;
    }
    // An error outranks a cancel when the script gives both.
    const char* outcome = !answer.error.empty() ? "error" : answer.cancelled ? "cancel" : "success";
    m_calls.push_back({ "social", "graph", key, outcome });
    if (done)
        Later(delay, [done = std::move(done), answer] { done(answer); });
}

void ScriptedServices::AppRequestDialog(const AppRequest& request, std::function<void(const AppRequestResult&)> done)
{
    double delay = m_script.value("delay", 0.0);
    AppRequestResult result { {}, {}, false, "no social on the desktop" };
    if (const nlohmann::json* entry = Next("social", "app_request")) {
        // A "request" key marks a sent request with its id and recipients; other entries can only
        // tell of an error or a cancel, as they have no place for an id.
        if (entry->is_object() && entry->contains("request")) {
            result = {};
            result.requestId = entry->value("request", std::string());
            for (const auto& id : entry->value("to", nlohmann::json::array()))
                if (id.is_string())
                    result.to.push_back(id.get<std::string>());
        } else if (auto parsed = ParseAnswer(*entry, delay)) {
            result.error = parsed->outcome == SdkAnswer::Outcome::Error ? parsed->message : std::string();
            result.cancelled = parsed->outcome == SdkAnswer::Outcome::Cancel;
        }
    }
    // Data "gift" for the ids 7 and 9 is recorded as "gift 7 9".
    std::string detail = request.data;
    for (const std::string& id : request.to)
        detail += " " + id;
    // Success is judged by the request's id, the sign that something was sent.
    m_calls.push_back({ "social", "app_request", detail, result.requestId.empty() ? (result.cancelled ? "cancel" : "error") : "success" });
    if (done)
        Later(delay, [done = std::move(done), result] { done(result); });
}
void ScriptedServices::CheckDependencies(SdkDone done) { Answer("analytics", "dependencies", "", std::move(done)); }
void ScriptedServices::CheckForUpdate(SdkDone done) { Answer("store", "update", "", std::move(done)); }
void ScriptedServices::StartImmediateUpdate(SdkDone done) { Answer("store", "immediate_update", "", std::move(done)); }
void ScriptedServices::RequestReview(SdkDone done) { Answer("store", "review", "", std::move(done)); }
// The handle recorded here is what the caller passes on from RequestReview, so with "success: r1"
// scripted there, a caller that hands it back records "r1".
void ScriptedServices::LaunchReview(const std::string& review, SdkDone done) { Answer("store", "launch_review", review, std::move(done)); }
void ScriptedServices::Share(const ShareRequest& request, SdkDone done) { Answer("share", "share", request.file + " : " + request.text, std::move(done)); }

// Lists the calls in the order they were made, including those whose answers are still to come,
// and leaves out an empty detail.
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

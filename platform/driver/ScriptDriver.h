#pragma once

#include "platform/driver/ScriptCommand.h"

#include <functional>
#include <map>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivo {

class App;
class GameObject;

// Plays a script against the app on its virtual clock (docs/driver.md).
// Exit statuses: 0 done, 1 an expectation failed, 2 a bad script (unknown
// command, bad arguments, a path that finds nothing).
class ScriptDriver {
public:
    ScriptDriver(App& app, std::ostream& out, std::ostream& err);

    static constexpr int kOk = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kBadScript = 2;

    // A file: every line is checked before anything runs.
    int RunFile(const std::string& path);
    // Standard input or any stream: each command runs as it arrives and gets one
    // answer line ("ok", the dump, or "error: ..."), flushed; the run goes on
    // after an error and ends with the worst status seen.
    int RunInteractive(std::istream& in);

    struct Outcome {
        int status = kOk;
        std::string message; // error text, or the dump line
    };
    Outcome Execute(const ScriptCommand& command);

    nlohmann::json Dump();
    // Screen names, bottom to top.
    std::vector<std::string> Stack();
    // An object under the UI canvas by path, e.g. "MainMenu/ClassicButton".
    GameObject* FindUnderCanvas(const std::string& path);

    bool Quit() const { return m_quit; }

    // How `open NAME` opens a screen: the shell sets it to its screen stack.
    using ScreenOpener = std::function<bool(const std::string& name)>;
    static void SetScreenOpener(ScreenOpener opener) { s_opener = std::move(opener); }
    // How `net online|offline|probe` sets the device's connectivity: the app sets it to its check.
    using NetSetter = std::function<void(const std::string& mode)>;
    static void SetNetSetter(NetSetter setter) { s_net = std::move(setter); }

    // The stand-ins of outside services a script switches (`ads`): the app
    // sets one per command; it gets the command and answers an error, or
    // nothing when it did it.
    using ServiceSwitch = std::function<std::string(const ScriptCommand& command)>;
    static void SetServiceSwitch(ScriptCommand::Kind kind, ServiceSwitch handler)
    {
        if (handler)
            s_switches[static_cast<int>(kind)] = std::move(handler);
        else
            s_switches.erase(static_cast<int>(kind));
    }

private:
    void Drag(Vec2 from, Vec2 to, double seconds);
    void MoveHeld(Vec2 to, double seconds);

    App& m_app;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_quit = false;
    // The pointer held by press until release; moves start where the last one ended.
    bool m_held = false;
    Vec2 m_heldAt {};
    static inline ScreenOpener s_opener;
    static inline NetSetter s_net;
    static inline std::map<int, ServiceSwitch> s_switches;
};

} // namespace tessivo

// The sound designers' replacement sounds against a real HTTP server on the
// loopback interface (Python's http.server over a folder the test writes):
// what a run downloads and plays, what it refuses, what a development build
// loads at start, and that a run that misses anything leaves the last set.

#include "ShellFixture.h"
#include "BuildPaths.h"

#include "core/Files.h"
#include "engine/ui/Text.h"
#include "shell/AudioReplaceManager.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this. It is passed on so that python3 runs with the
// test's own environment.
extern char** environ;

namespace tessivo::test {
namespace {

namespace fs = std::filesystem;

// `python3 -m http.server` on a free loopback port, serving `root`.
class SoundServer {
public:
    // Returns once the server has named its port. If any step fails the address stays empty, which
    // the tests assert on before they go on.
    explicit SoundServer(const fs::path& root)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the writing end of the pipe; the reading end is of
        // use only to the parent.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // its request log
        const std::string dir = root.string();
        // Port 0 lets the system pick a free port, which is then read from the server's first
        // line. Without -u Python would hold that line back in its buffer, because its output is a
        // pipe.
        const char* argv[] = { "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir.c_str(), nullptr };
        const bool started = posix_spawnp(&m_pid, "python3", &actions, nullptr, const_cast<char* const*>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        if (FILE* said = started ? ::fdopen(out[0], "r") : nullptr) {
            char line[256] = {};
            int port = 0;
            // Waits for the child's first line. The parent has closed its own writing end by now,
            // so a child that dies silently ends the read instead of leaving it hanging. The %*s
            // skips the address in front of the port.
            if (std::fgets(line, sizeof line, said) && std::sscanf(line, "Serving HTTP on %*s port %d", &port) == 1)
                m_url = "http://127.0.0.1:" + std::to_string(port) + "/";
            // Closes the descriptor along with the stream; the other branch has no stream and
            // closes the descriptor itself.
            std::fclose(said);
        } else
            ::close(out[0]);
    }
    ~SoundServer() { Stop(); }
    // Waits for the process after the signal, so the port is released and no zombie remains.
    // Setting the id to 0 lets the destructor call this again after an explicit Stop. The address
    // is kept, which gives the tests a server that no longer answers.
    void Stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }
    const std::string& Url() const { return m_url; }

private:
    pid_t m_pid = 0;
    std::string m_url;
};

class AudioReplaceManagerTest : public ShellFixture {
protected:
    // The process id in the name keeps test runs side by side apart, and removing the folder first
    // clears what an earlier run with the same id left.
    AudioReplaceManagerTest() : root(fs::path(::testing::TempDir()) / ("tessivo-sounds-" + std::to_string(::getpid())))
    {
        fs::remove_all(root);
        // The manager appends "Tessivo/" to the server address, so the served files lie one level
        // down.
        fs::create_directories(root / "server" / "Tessivo");
        fs::create_directories(data);
        services.dataDir = data.string();
        MakeAudioController();
    }
    ~AudioReplaceManagerTest() override { fs::remove_all(root); }

    // Can be called while the server runs: a later request gets the new content, which is how a
    // test changes the set between two runs.
    void Serve(const std::string& name, const std::string& body) { Files::WriteAtomically((root / "server" / "Tessivo" / name).string(), body); }
    // Serves a built-in sound under another name, so the downloads are real WAV data. The second
    // argument must name a sound that exists in the source data.
    void ServeWav(const std::string& name, const char* builtIn)
    {
        Serve(name, *Files::Read(std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds/" + builtIn + ".wav"));
    }
    // A manager as the app makes it: on its own object, the server set before it is enabled.
    AudioReplaceManager* Make(bool developmentBuild, const std::string& server)
    {
        GameObject* host = scene.CreateObject("AudioReplaceManager");
        // Kept inactive while the fields are filled in; the activation below is what enables the
        // manager with them set.
        host->SetActive(false);
        auto* manager = host->AddComponent<AudioReplaceManager>();
        manager->Soundpath = server;
        manager->developmentBuild = developmentBuild;
        // Each manager gets its own text, so status shows what the latest one reports.
        status = scene.CreateObject("Status")->AddComponent<Text>();
        manager->replaced_Text = status;
        host->SetActive(true);
        return manager;
    }
    // Frames until the manager has done (the answers come from another process, in real time).
    void Settle(AudioReplaceManager& manager)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Runs at least one frame before asking, so work that begins in a frame is not taken for
        // finished. The limit is in real time because the server does not follow the game clock.
        do {
            Frame();
            std::this_thread::yield();
        } while (manager.Busy() && std::chrono::steady_clock::now() < deadline);
        ASSERT_FALSE(manager.Busy()) << "the run never ended";
    }
    std::string Cached(const std::string& name) { return (data / "Sounds" / name).string(); }

    // Declared before data, whose initialiser is built from it.
    fs::path root;
    fs::path data = root / "data";
    Text* status = nullptr;
};

// Covers the awkward mappings: a tag listed twice, a file shared by two tags, a file the server
// does not list and a name that leaves the folder. The text starts right after the bracket because
// an XML declaration must be the very first thing in a document.
constexpr const char* kMapping = R"(<?xml version="1.0" encoding="utf-8"?>
<AudioDetails>
  <audio tag="tap" audioToReplace="tap_new"/>
  <audio tag="tap" audioToReplace="never_used"/>
  <audio tag="close" audioToReplace="close_new"/>
  <audio tag="level_up" audioToReplace="not_on_the_server"/>
  <audio tag="game_over" audioToReplace="tap_new"/>
  <audio tag="evil" audioToReplace="../x"/>
</AudioDetails>
)";

// A listing as a plain page: double-quoted links, a single-quoted one (never
// taken) and one that climbs out of the folder.
constexpr const char* kListing = R"(<html><body>
<a href="tap_new.wav">tap_new.wav</a>
<a href="close_new.wav">close_new.wav</a>
<a href='never_used.wav'>never_used.wav</a>
<a href="../x.wav">x.wav</a>
</body></html>
)";

TEST_F(AudioReplaceManagerTest, ARunDownloadsIntoTheFolderPlaysTheFilesAndRefusesNamesThatClimbOut)
{
    Serve("AudioDetails.xml", kMapping);
    Serve("index.html", kListing);
    ServeWav("tap_new.wav", "close");
    ServeWav("close_new.wav", "tap");
    ServeWav("never_used.wav", "level_up");
    Files::WriteAtomically((root / "server" / "x.wav").string(), "RIFF"); // beside the folder, where "../x.wav" points
    SoundServer server(root / "server");
    ASSERT_FALSE(server.Url().empty()) << "the test server did not start";

    AudioReplaceManager* manager = Make(true, server.Url());
    EXPECT_EQ(manager->Soundpath, server.Url() + "Tessivo/") << "the product's folder on the server";
    Settle(*manager);
    EXPECT_FALSE(manager->HasAny()) << "nothing cached yet";

    manager->StartReplacingAudio();
    Settle(*manager);
    // Compared as optionals, so a missing file fails the check without being dereferenced.
    EXPECT_EQ(Files::Read(Cached("AudioDetails.xml")), std::optional<std::string>(kMapping)) << "the mapping, byte for byte";
    EXPECT_TRUE(Files::Exists(Cached("tap_new.wav")));
    EXPECT_TRUE(Files::Exists(Cached("close_new.wav")));
    EXPECT_FALSE(Files::Exists(Cached("never_used.wav"))) << "a single-quoted link is never taken";
    // The places where the climbing name could have landed, followed by the download folder, which
    // must be gone after the run.
    EXPECT_FALSE(Files::Exists((data / "x.wav").string()));
    EXPECT_FALSE(Files::Exists(Cached("x.wav")));
    EXPECT_FALSE(Files::Exists((data / "Sounds.download").string()));

    EXPECT_EQ(manager->dict_downloadedFiles.size(), 2u) << "tap and close; the file of two tags goes to the first only";
    EXPECT_NE(manager->ReplacementFor("tap"), "");
    EXPECT_EQ(manager->ReplacementFor("game_over"), "");
    EXPECT_EQ(manager->ReplacementFor("level_up"), "") << "its file is not on the server: the built-in clip plays";
    // The whole report: the replaced tags in mapping order, then the refused name. The missing
    // level_up file is not mentioned.
    EXPECT_EQ(status->GetText(), "Replaced sounds are : \ntap-->tap_new\nclose-->close_new\nrefused ../x.wav");

    audio.Clear();
    UIAudioController::Instance()->OnButtonTap();
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { manager->ReplacementFor("tap") })) << "the tap plays the download";

    // The next start of a development build plays the same files without the network.
    server.Stop();
    // The first manager is destroyed, and a frame passes, before the next one is made, so what
    // follows comes from the new one alone.
    manager->Owner().Destroy();
    Frame();
    // The address is that of the stopped server, so the two sounds found here can only come from
    // the cached folder.
    AudioReplaceManager* again = Make(true, server.Url());
    Settle(*again);
    EXPECT_EQ(again->dict_downloadedFiles.size(), 2u);
    EXPECT_NE(again->ReplacementFor("close"), "");
    again->Owner().Destroy();
    Frame();

    AudioReplaceManager* release = Make(false, server.Url());
    Settle(*release);
    // The cached files are still on disk at this point, so an empty result means they were not
    // loaded, not that there were none.
    EXPECT_FALSE(release->HasAny()) << "a release build reads nothing at start";
}

TEST_F(AudioReplaceManagerTest, ARunThatMissesAFileOrTheServerKeepsTheLastCompleteSet)
{
    Serve("AudioDetails.xml", R"(<r><audio tag="tap" audioToReplace="tap_new"/></r>)");
    // A bare fragment is enough of a listing; only the double-quoted link counts.
    Serve("index.html", R"(<a href="tap_new.wav">)");
    ServeWav("tap_new.wav", "close");
    auto server = std::make_unique<SoundServer>(root / "server");
    ASSERT_FALSE(server->Url().empty());
    AudioReplaceManager* manager = Make(true, server->Url());
    Settle(*manager);
    manager->StartReplacingAudio();
    Settle(*manager);
    // Kept in memory to compare with the file after the two failing runs.
    const auto first = Files::Read(Cached("tap_new.wav"));
    ASSERT_TRUE(first) << status->GetText();

    // A new mapping whose second file the server lists but does not have.
    Serve("AudioDetails.xml", R"(<r><audio tag="tap" audioToReplace="tap_newer"/><audio tag="close" audioToReplace="gone"/></r>)");
    // tap_newer is served properly and only gone.wav answers 404, so the run shows that one
    // missing file discards the good download too.
    Serve("index.html", R"(<a href="tap_newer.wav"> <a href="gone.wav">)");
    ServeWav("tap_newer.wav", "level_up");
    manager->StartReplacingAudio();
    Settle(*manager);
    EXPECT_EQ(Files::Read(Cached("tap_new.wav")), first) << "the last complete set stays in place";
    EXPECT_FALSE(Files::Exists(Cached("tap_newer.wav")));
    // The closing quote is part of the search because "tap_new" alone would also match the new
    // mapping's "tap_newer".
    EXPECT_NE(Files::Read(Cached("AudioDetails.xml"))->find("tap_new\""), std::string::npos);
    EXPECT_NE(manager->ReplacementFor("tap"), "") << "and plays again";
    // The earlier set had no entry for close, so nothing of the failed run may show here.
    EXPECT_EQ(manager->ReplacementFor("close"), "");
    EXPECT_TRUE(status->GetText().ends_with("\nHTTP 404 error gone.wav\nThe earlier sounds are kept.")) << status->GetText();

    // Destroying the object stops the process, while the manager still holds the old address.
    server.reset(); // unreachable: the mapping of the earlier run is kept, the files too
    manager->StartReplacingAudio();
    Settle(*manager);
    EXPECT_EQ(Files::Read(Cached("tap_new.wav")), first);
    EXPECT_NE(manager->ReplacementFor("tap"), "");
    EXPECT_TRUE(status->GetText().ends_with("The earlier sounds are kept.")) << status->GetText();
}

TEST(AudioReplaceNamesTest, OnlyPlainWavBaseNames)
{
    // Letters outside ASCII are allowed in a name.
    for (const char* good : { "tap.wav", "tap_2.wav", "Ä-ö.wav" })
        EXPECT_TRUE(AudioReplaceManager::IsPlainWavName(good)) << good;
    // Refuses both kinds of slash, two dots in a row even without a slash, an empty base name and
    // any ending other than a lower-case ".wav".
    for (const char* bad : { "../x.wav", "..\\x.wav", "a/b.wav", "a\\b.wav", "x..wav", ".wav", "x.wav.exe", "x.WAV", "x", "" })
        EXPECT_FALSE(AudioReplaceManager::IsPlainWavName(bad)) << bad;
}

} // namespace
} // namespace tessivo::test

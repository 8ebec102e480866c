#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "shell/AudioReplacements.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
}

namespace tessivo {

class Button;
class Text;

// The sound designers' tool: swaps built-in clips for WAV files on a test
// server in the local network. The server folder holds "AudioDetails.xml"
// (`<audio tag="built-in clip" audioToReplace="file base name"/>` entries),
// a listing page and the files; a run downloads the mapping and the listed
// files into "/Sounds" of the data folder and plays each file in place of its
// clip. A development build registers the files of the last run at start.
class AudioReplaceManager final : public Component, public AudioReplacements {
public:
    static AudioReplaceManager* Instance() { return Locator::Find<AudioReplaceManager>(); }
    // Whether this is a development build (the TESSIVO_DEV_SOUNDS option).
    static const bool kDevelopmentBuild;
    static constexpr const char* kServerKey = "dev_sound_server"; // env TESSIVO_DEV_SOUND_SERVER
    static constexpr const char* kServerDefault = "http://127.0.0.1:8000/";
    static constexpr const char* kProductName = "Tessivo";
    static constexpr const char* kFolder = "/Sounds";

    // A file name the server may name: a plain base name ending ".wav",
    // without "/", "\" or "..", so a file never lands outside the folder.
    static bool IsPlainWavName(const std::string& name);

    // Stops the start-up load, then fetches the mapping and the files anew.
    void StartReplacingAudio();
    bool FileExist(const std::string& fileName) const;
    bool Busy() const;

    // The registry the players look up.
    bool HasAny() const override { return !dict_downloadedFiles.empty(); }
    std::string ReplacementFor(const std::string& clip) const override;

    // The server folder: the base address, then the product name and "/" once enabled.
    std::string Soundpath;
    bool developmentBuild = kDevelopmentBuild;
    // Built-in clip name -> file base name, in document order, first tag wins.
    std::vector<std::pair<std::string, std::string>> dict_audioToReplace;
    // Built-in clip name -> the audio device's name of the downloaded clip.
    std::map<std::string, std::string> dict_downloadedFiles;
    std::shared_ptr<pugi::xml_document> audioDetails;
    // Given by the debug screen; they stay set once it has closed.
    Ref<Text> replaced_Text;
    Ref<Button> replaceAudioButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Run;
    Routine CheckForOldData();
    Routine StartProcess();
    Routine ParseAudioDetails(Run& run);
    Routine StartDownload(Run& run);
    Routine DownloadAudio(Run& run);
    bool DownloadAudioFromDataPath(const std::string& folder, std::string fileName);
    void FillMapping(const pugi::xml_document& document);
    const std::string* TagOf(const std::string& baseName) const;
    bool Register(const std::string& tag, const std::string& path);
    void Status(const std::string& line, bool replace = false);
    void SetButton(bool interactable);
    std::string FolderPath(const char* folder) const;

    int m_registered = 0; // names each loaded clip apart, so a new run never plays an old one's bytes
};

} // namespace tessivo

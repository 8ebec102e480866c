#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The game's share (the app's is ShareSheetController, in shell). Without
// one a share is only logged.
class NativeShareController {
public:
    virtual ~NativeShareController() = default;

    // The message with the store link and a share picture.
    virtual void ShareWithImage(const std::string& message) = 0;

    static NativeShareController& Fallback();
};

class RecordingNativeShareController final : public NativeShareController {
public:
    void ShareWithImage(const std::string& message) override { shared.push_back(message); }
    std::vector<std::string> shared;
};

} // namespace tessivo

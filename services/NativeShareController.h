#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The device's share sheet. The desktop has none: a share is logged and
// nothing opens.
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

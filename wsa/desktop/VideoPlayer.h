#pragma once

#include "core/Event.h"

#include <string>

namespace tessivo {

// A player of local video files, as the video house ads use it. Events come
// on the main thread.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;

    // Opens the file; prepared or error follows.
    virtual void Prepare(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual double Time() const = 0;   // seconds played
    virtual double Length() const = 0; // seconds, 0 until prepared

    Event<> prepared, endReached;
    Event<std::string> errorReceived;
};

// The desktop's: it has no decoder, so every file fails to open.
class NoDecoderVideoPlayer final : public VideoPlayer {
public:
    void Prepare(const std::string& path) override { errorReceived.Invoke("no video decoder on this build: " + path); }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    bool IsPaused() const override { return false; }
    double Time() const override { return 0; }
    double Length() const override { return 0; }
};

} // namespace tessivo

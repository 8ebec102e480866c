#pragma once

#include <string>

struct SDL_Surface;

namespace tessivo {

// A frame as an 8-bit RGBA PNG, made for speed over size: rows unfiltered, the fastest compression. Shots are
// taken by the dozen in a test run, and read back as often; false, with the reason, when it cannot be made.
bool EncodePng(const SDL_Surface* frame, std::string& out, std::string& error);

} // namespace tessivo

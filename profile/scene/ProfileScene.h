#pragma once

namespace tessivo {

class Scene;

// The profile's part of the main scene: its components for templates, and the
// managers kept for the whole run (the session tracker and the achievement store).
void RegisterProfileComponents();
void CreateProfileManagers(Scene& scene);

} // namespace tessivo

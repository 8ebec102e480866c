#pragma once

namespace tessivo {

class Scene;

// The tournament's components for templates (the countdown label).
void RegisterTournamentComponents();
// The objects kept for the whole run: the leaderboard controller and the countdown.
void CreateTournamentManagers(Scene& scene);

} // namespace tessivo

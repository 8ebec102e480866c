/*
 * Registers the countdown label and the timer controller under the string names the component
 * registry knows them by, and builds two manager objects, one for the tournament timer and one for
 * the leaderboard, each with its single controller component.
 */
#include "tournament/scene/TournamentScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "tournament/scene/LeaderboardController.h"
#include "tournament/scene/TournamentTimerController.h"
#include "tournament/scene/Tournament_TxtTimer.h"

namespace tessivo {

void RegisterTournamentComponents()
{
    ComponentRegistry::Register<Tournament_TxtTimer>("Tournament_TxtTimer");
    ComponentRegistry::Register<TournamentTimerController>("TournamentTimerController");
}

void CreateTournamentManagers(Scene& scene)
{
    scene.CreateObject("TournamentTimerController")->AddComponent<TournamentTimerController>();
    scene.CreateObject("LeaderboardController")->AddComponent<LeaderboardController>();
}

} // namespace tessivo

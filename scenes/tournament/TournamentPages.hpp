#pragma once

namespace sk {
class GameObject;
}
class Groups;
class Playoffs;

namespace scenes {

class GameContent;

// The three tournament pages of the hub, built hidden under one container.
struct TournamentPages {
    sk::GameObject* tours = nullptr;  // the container; carries the result simulation (Matches)
    Playoffs* playoffs = nullptr;     // the play-off page, object "Playoffs"
    Groups* groups = nullptr;         // the group page, object "Groups", with its child "Fixtures"
    Playoffs* roundOf16 = nullptr;    // the knock-out page, object "RoundOf16", with its Finals
};

// Builds the play-off page, the group page with its fixtures panel and the
// knock-out page from their screen files, wired to the run's team records and
// tournament state, under `parent` (a canvas object). The pages reach the hub
// as the TournamentHub among their enclosing objects, so `parent` must lie
// below the hub's behaviour. Everything starts hidden: `tours` and each page.
TournamentPages BuildTournamentPages(sk::GameObject& parent, GameContent& content);

}  // namespace scenes

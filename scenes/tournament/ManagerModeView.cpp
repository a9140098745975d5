/*
 * Builds the view in which two matches are managed side by side and connects its scripts to the
 * objects of one screen file. The screen is built first, since all the wiring looks objects up by
 * path in the result. WireMatch then runs once for each match and returns its attack buttons,
 * which the shared controller keeps beside the play, speed and finish controls.
 */
#include "scenes/tournament/ManagerModeView.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "tournament/ManModeButtons.hpp"
#include "tournament/ManagerMode.hpp"
#include "tournament/ManagerModeCont.hpp"

namespace scenes {
namespace {

using managermode_ui::MatchNames;

// The path has to exist below root, because the result of Find is dereferenced at once.
template <class T>
T* Component(const sk::GameObject& root, const std::string& path) {
    return root.Find(path)->GetComponent<T>();
}

// Paths in n start at the view, not at the match's own root, so both matches are wired from the
// same object. The ManagerMode stays on the match's root object; only the button script is
// returned, for the controller to hold.
ManModeButtons& WireMatch(sk::GameObject& view, const MatchNames& n, int matchNum,
                          GameContent& content) {
    ManagerMode& m = view.Find(n.root)->AddComponent<ManagerMode>();
    m.matchNum = matchNum;
    m.teamsList = &content.teamsList;
    m.goal = view.Find(n.goal);
    m.buttons = view.Find(n.buttons);
    m.timeText = Component<sk::Text>(view, n.clock);
    m.team1ScoreText = Component<sk::Text>(view, n.score1);
    m.team2ScoreText = Component<sk::Text>(view, n.score2);
    m.t1Name = Component<sk::Text>(view, n.t1Name);
    m.t2Name = Component<sk::Text>(view, n.t2Name);
    m.t1Icon = Component<sk::Image>(view, n.t1Icon);
    m.t2Icon = Component<sk::Image>(view, n.t2Icon);
    m.t1Goal = Component<sk::Image>(view, n.t1Goal);
    m.t2Goal = Component<sk::Image>(view, n.t2Goal);
    m.t1At1 = Component<sk::Image>(view, n.t1At1);
    m.t1At2 = Component<sk::Image>(view, n.t1At2);
    m.t2At1 = Component<sk::Image>(view, n.t2At1);
    m.t2At2 = Component<sk::Image>(view, n.t2At2);
    m.timeSlider = Component<sk::Slider>(view, n.progress);

    ManModeButtons& b = view.Find(n.buttons)->AddComponent<ManModeButtons>();
    // Fill and cover are appended in the same pass, so index i in butImage and dises belongs to
    // the same attack button.
    for (int i = 0; i < 3; ++i) {
        b.butImage.emplace_back(Component<sk::Image>(view, n.attackFill[i]));
        b.dises.emplace_back(Component<sk::Image>(view, n.attackCover[i]));
    }
    return b;
}

}  // namespace

ManagerModeCont& BuildManagerModeView(sk::GameObject& parent, GameContent& content) {
    sk::RectTransform& rt = sk::AddUiChild(parent, "ManagerMode");
    rt.SetStretch();
    sk::GameObject& view = rt.gameObject();
    content.screens.Build(managermode_ui::screen, view);

    ManagerModeCont& c = view.AddComponent<ManagerModeCont>();
    // The name set and the match number must agree: kMatch1 goes with 1 and buts1, kMatch2 with 2
    // and buts2.
    c.buts1 = &WireMatch(view, managermode_ui::kMatch1, 1, content);
    c.buts2 = &WireMatch(view, managermode_ui::kMatch2, 2, content);
    c.playBut = Component<sk::Button>(view, managermode_ui::kPlay);
    c.playI = Component<sk::Image>(view, managermode_ui::kPlayI);
    c.stopI = Component<sk::Image>(view, managermode_ui::kStopI);
    c.spdB = view.Find(managermode_ui::kSpeed);
    c.speedUp = view.Find(managermode_ui::kSpeedUp);
    c.speedDown = view.Find(managermode_ui::kSpeedDown);
    c.finishedBut = Component<sk::Button>(view, managermode_ui::kFinished);
    // The listener holds the controller by reference; the button it is added to lies under the
    // view that carries that controller.
    Component<sk::Button>(view, managermode_ui::kSpeed)->onClick.AddListener([&c] {
        c.SpeedBut();
    });
    view.SetActive(false);
    return c;
}

}  // namespace scenes

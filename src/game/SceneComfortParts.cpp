// The scene builder's step for the reading comforts: the quick bar, the panels, the title's buttons,
// the stores of settings and read lines, auto-forward, skip, the voice, rollback and the held look at a
// picture.
#include "game/Rollback.hpp"
#include "game/SceneParts.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "save/PlayerSettings.hpp"
#include "save/ReadLineRecord.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/AutoAdvance.hpp"
#include "screens/EndingCard.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/LineVoice.hpp"
#include "screens/NoticeBanner.hpp"
#include "screens/PictureHold.hpp"
#include "screens/QuickBar.hpp"
#include "screens/SettingsPanel.hpp"
#include "screens/TitleButtons.hpp"

namespace Cubiclove {

// The read record goes first among the runner's observers, so the others know whether a line was read.
void AddComfort(Scene& scene, GameSceneRefs& refs) {
    GameObject& canvas = scene.Canvas();
    GameObject& managers = *refs.managers;
    managers.AddComponent<PlayerSettings>();
    managers.AddComponent<ReadLineRecord>();
    HistoryPanel::Build(canvas, managers);
    managers.AddComponent<Rollback>();
    managers.AddComponent<AutoAdvance>();
    managers.AddComponent<LineVoice>();
    PictureHold& hold = managers.AddComponent<PictureHold>();
    hold.hidden.push_back(refs.dialogueBox);
    if (refs.dayText && refs.dayText->Object().Parent())
        hold.hidden.push_back(refs.dayText->Object().Parent());
    NoticeBanner::Build(canvas, managers);
    SettingsPanel::Build(canvas, managers);
    AlbumPanel::Build(canvas, managers);
    EndingCard::Build(canvas, managers);
    TitleButtons::Build(canvas, managers);
    WirePlayerSettings(refs);
}

}  // namespace Cubiclove

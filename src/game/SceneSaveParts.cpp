// The scene builder's step for the save slots: notices on screen, the history kept beside each slot,
// and the thumbnail of the moment drawn from the pictures without the dialogue box.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameSnapshot.hpp"
#include "game/SceneParts.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/SceneCapture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CGManager.hpp"
#include "save/SaveManager.hpp"
#include "screens/DayCard.hpp"
#include "screens/EndingCard.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/NoticeBanner.hpp"

namespace Cubiclove {
namespace {

void AddImages(const GameObject& object, std::vector<CaptureLayer>& layers) {
    if (const Image* image = object.GetComponent<Image>()) layers.push_back({image, false});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AddImages(object.Child(i), layers);
}

}  // namespace

std::vector<CaptureLayer> MomentLayers(const SaveElements& e) {
    std::vector<CaptureLayer> layers;
    // The background and an event picture are drawn as they stand once their fades end.
    if (e.background) layers.push_back({e.background, true});
    if (e.character) AddImages(*e.character, layers);
    const CGManager* cg = CGManager::Instance();
    if (e.cg && cg && !cg->SettledKey().empty()) layers.push_back({e.cg, true});
    return layers;
}

SmallPicture DrawMoment(const SaveElements& e) {
    const std::vector<CaptureLayer> layers = MomentLayers(e);
    SmallPicture picture;
    SceneCapture* capture = Services().capture;
    if (!capture ||
        !capture->DrawSmall(layers, SaveManager::ThumbnailWidth, SaveManager::ThumbnailHeight, picture))
        picture = DrawSmallFlat(layers, SaveManager::ThumbnailWidth, SaveManager::ThumbnailHeight);
    return picture;
}

namespace {

// What the thumbnail would draw: each picture and whether it shows. The same list means the same moment.
using MomentPictures = std::vector<std::tuple<const Image*, const Picture*, bool, bool>>;

MomentPictures PicturesOf(const std::vector<CaptureLayer>& layers) {
    MomentPictures pictures;
    for (const CaptureLayer& layer : layers)
        pictures.emplace_back(
            layer.image, layer.image ? layer.image->Sprite().get() : nullptr,
            layer.image && layer.image->Object().ActiveInHierarchy() && layer.image->Enabled(), layer.opaque);
    return pictures;
}

SaveManager::MomentReady ReadyMoment(const SaveElements& e, MomentPictures& seen, bool first) {
    const std::vector<CaptureLayer> layers = MomentLayers(e);
    MomentPictures now = PicturesOf(layers);
    if (first)
        seen = std::move(now);
    else if (now != seen)
        return SaveManager::MomentReady::Passed;
    SceneCapture* capture = Services().capture;
    return !capture || capture->ReadySmall(layers) ? SaveManager::MomentReady::Ready
                                                   : SaveManager::MomentReady::Waiting;
}

}  // namespace

std::string CaptureMoment(const SaveElements& e) {
    return EncodePictureText(DrawMoment(e));
}

void WireSaves(GameSceneRefs& refs, const SaveElements& elements) {
    auto* saves = refs.managers->GetComponent<SaveManager>();
    if (!saves) return;
    saves->tell = [](const std::string& text) {
        if (auto* notice = NoticeBanner::Instance()) notice->Tell(text);
    };
    GameObject* managers = refs.managers;
    saves->describeMoment = [managers](SlotView& view) {
        if (const DayCard* day = managers->GetComponent<DayCard>()) view.dayCard = day->Showing();
        if (const EndingCard* card = EndingCard::Instance()) {
            view.ending = card->CurrentEnding();
            view.endingCard = card->IsOpen();
        }
        const HistoryPanel* history = HistoryPanel::Instance();
        if (!history) return;
        for (const HistoryPanel::Entry& entry : history->Entries())
            view.history.push_back({entry.name, entry.text});
    };
    saves->restoreMoment = [managers](const SlotView& view) {
        // The activity's menu that was open, when the node's hook has not opened that one again.
        const MenuView saved(static_cast<MenuView::Kind>(view.menu.kind), view.menu.day, view.menu.heroine,
                             view.menu.item, static_cast<MenuView::Kind>(view.menu.backTo));
        if (MenuPanel* menu = MenuPanel::Instance(); menu && menu->View() != saved) {
            if (menu->IsOpen()) menu->Hide();
            ReopenMenu(saved);
        }
        if (auto* day = managers->GetComponent<DayCard>()) day->Follow(view.dayCard);
        if (auto* card = EndingCard::Instance()) {
            if (view.endingCard)
                if (auto* runner = DialogueManager::Instance())
                    runner->ShowLineWhole({view.text, view.name, view.namePlate, true});
            card->PutBack(view.ending, view.endingCard);
        }
        auto* history = HistoryPanel::Instance();
        if (!history) return;
        std::vector<HistoryPanel::Entry> kept;
        kept.reserve(view.history.size());
        for (const SlotView::HistoryLine& line : view.history)
            kept.push_back({line.name, line.text, line.name == HistoryPanel::PickedMark, 0});
        history->PutBack(kept);
    };
    saves->captureThumbnail = [elements] { return CaptureMoment(elements); };
    // The automatic save's thumbnail waits for the moment's pictures to be decoded, one a frame, and is
    // taken only while they are still the ones of the moment of the save.
    saves->readyThumbnail = [elements, seen = std::make_shared<MomentPictures>()](bool first) {
        return ReadyMoment(elements, *seen, first);
    };
    saves->capturePicture = [elements](SmallPicture& picture) {
        picture = DrawMoment(elements);
        return picture.width > 0 && !picture.rgba.empty();
    };
}

}  // namespace Cubiclove

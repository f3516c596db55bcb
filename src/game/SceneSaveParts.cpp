// The scene builder's step for the save slots: notices on screen, the history kept beside each slot,
// and the thumbnail of the moment drawn from the pictures without the dialogue box.
#include <string>
#include <vector>

#include "game/SceneParts.hpp"
#include "platform/Platform.hpp"
#include "platform/SceneCapture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CGManager.hpp"
#include "save/SaveManager.hpp"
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

std::string CaptureMoment(const SaveElements& e) {
    const std::vector<CaptureLayer> layers = MomentLayers(e);
    SmallPicture picture;
    SceneCapture* capture = Services().capture;
    if (!capture ||
        !capture->DrawSmall(layers, SaveManager::ThumbnailWidth, SaveManager::ThumbnailHeight, picture))
        picture = DrawSmallFlat(layers, SaveManager::ThumbnailWidth, SaveManager::ThumbnailHeight);
    return EncodePictureText(picture);
}

void WireSaves(GameSceneRefs& refs, const SaveElements& elements) {
    auto* saves = refs.managers->GetComponent<SaveManager>();
    if (!saves) return;
    saves->tell = [](const std::string& text) {
        if (auto* notice = NoticeBanner::Instance()) notice->Tell(text);
    };
    saves->describeMoment = [](SlotView& view) {
        const HistoryPanel* history = HistoryPanel::Instance();
        if (!history) return;
        for (const HistoryPanel::Entry& entry : history->Entries())
            view.history.push_back({entry.name, entry.text});
    };
    saves->restoreMoment = [](const SlotView& view) {
        auto* history = HistoryPanel::Instance();
        if (!history) return;
        std::vector<HistoryPanel::Entry> kept;
        kept.reserve(view.history.size());
        for (const SlotView::HistoryLine& line : view.history)
            kept.push_back({line.name, line.text, line.name == HistoryPanel::PickedMark, 0});
        history->PutBack(kept);
    };
    saves->captureThumbnail = [elements] { return CaptureMoment(elements); };
}

}  // namespace Cubiclove

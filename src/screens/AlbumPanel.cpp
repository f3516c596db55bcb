// The album's grid of pictures, its endings list and the whole-picture view.
#include "screens/AlbumPanel.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/CGManager.hpp"
#include "save/EndingRecord.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/TitleHost.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryCatalog.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;

constexpr float ContentTop = L::PanelTop + L::PanelHeaderHeight;
constexpr float SectionHeight = 64.0f;
constexpr float GridTop = ContentTop + 16 + SectionHeight;
constexpr float GridGap = Look::TargetGap;
// Thumbnails are square cut-outs of the pictures' middle, a thumb's size or more, filling the grid's width.
constexpr float GridWidth = 964.0f;
constexpr float GridBudget = 645.0f;
constexpr float EndingRowHeight = 66.0f;

bool PictureUnlocked(const std::string& key) {
    const PreferenceStore* prefs = Services().prefs;
    return prefs && prefs->GetInt(std::string(CGManager::UnlockPrefix) + key, 0) == 1;
}

}  // namespace

AlbumPanel& AlbumPanel::Build(GameObject& canvas, GameObject& host) {
    GameObject& root = UiKit::Fill(canvas, "AlbumPanel");
    UiKit::Panel(root, L::PanelFill);
    GameObject& header = UiKit::Place(root, "Header", {0.5f, 1}, {0.5f, 1}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelTop + L::PanelHeaderHeight});
    UiKit::Panel(header, L::PanelBand);
    GameObject& title = UiKit::Place(header, "Title", {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 100});
    UiKit::Label(title, "앨범", L::PanelTitleSize, L::PanelTitle, TextAlign::MiddleCenter, true);

    AlbumPanel& panel = host.AddComponent<AlbumPanel>();
    panel.root = &root;

    GameObject& pictures = UiKit::Place(root, "PictureCount", {0.5f, 1}, {0.5f, 1}, {0, -(ContentTop + 16)},
                                        {964, SectionHeight});
    panel.pictureCount = &UiKit::Label(pictures, "", 40, L::PanelTitle, TextAlign::MiddleLeft, true);
    panel.grid = &UiKit::Place(root, "Grid", {0.5f, 1}, {0.5f, 1}, {0, -GridTop}, {964, GridBudget});
    GameObject& endings =
        UiKit::Place(root, "EndingCount", {0.5f, 1}, {0.5f, 1}, {0, 0}, {964, SectionHeight});
    panel.endingCount = &UiKit::Label(endings, "", 40, L::PanelTitle, TextAlign::MiddleLeft, true);
    panel.list = &UiKit::Place(root, "Endings", {0.5f, 1}, {0.5f, 1}, {0, 0}, {964, 600});

    GameObject& footer = UiKit::Place(root, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelBottom + L::PanelFooterHeight});
    UiKit::Panel(footer, L::PanelBand);
    GameObject& close = UiKit::Place(footer, "Close", {0.5f, 1}, {0.5f, 1}, {0, -26}, L::CloseButtonSize);
    AlbumPanel* self = &panel;
    UiKit::LabelButton(close, "닫기", L::PanelTextSize, L::ButtonFill, L::PanelText,
                       [self] { self->Close(); });

    // The whole picture, over the album; a tap anywhere goes back.
    GameObject& viewer = UiKit::Fill(root, "Viewer");
    UiKit::Panel(viewer, {0, 0, 0, 1});
    viewer.AddComponent<Button>().AddListener([self] { self->CloseView(); });
    GameObject& picture = UiKit::Fill(viewer, "Picture");
    panel.viewerImage = &UiKit::Panel(picture, Color::White(), false);
    picture.AddComponent<AspectRatioFitter>().aspectMode = AspectMode::FitInParent;
    viewer.SetActive(false);
    panel.viewer = &viewer;
    return panel;
}

void AlbumPanel::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    ReadingPanel::Awake();
}

void AlbumPanel::OnDestroy() {
    ReleaseInstance();
}

std::shared_ptr<const StoryData> AlbumPanel::Story() const {
    if (const auto* dm = DialogueManager::Instance(); dm && dm->CurrentStory()) return dm->CurrentStory();
    const auto* game = Object().GetComponent<TitleHost>();
    return game ? game->Story() : nullptr;
}

std::vector<AlbumPanel::Entry> AlbumPanel::Pictures() const {
    std::vector<Entry> out;
    if (const auto story = Story())
        for (const std::string& key : StoryCatalog::CgKeys(*story))
            out.push_back({key, PictureUnlocked(key), {}});
    return out;
}

std::vector<AlbumPanel::Entry> AlbumPanel::Endings() const {
    std::vector<Entry> out;
    if (const auto story = Story())
        for (const std::string& key : StoryCatalog::EndingKeys(*story))
            out.push_back({key, EndingRecord::IsSeen(key), StoryCatalog::EndingHint(*story, key)});
    return out;
}

void AlbumPanel::Open() {
    CloseView();
    Fill();
    Show();
}

void AlbumPanel::Fill() {
    grid->DestroyChildren();
    list->DestroyChildren();
    const auto pictures = Pictures();
    const auto endings = Endings();
    const auto unlocked =
        std::count_if(pictures.begin(), pictures.end(), [](const Entry& e) { return e.open; });
    const auto share = [](std::size_t part, std::size_t whole) {
        return whole > 0 ? static_cast<int>(
                               std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)))
                         : 0;
    };
    pictureCount->SetText(fmt::format("이벤트 CG  {0} / {1}  ({2}%)", unlocked, pictures.size(),
                                      share(static_cast<std::size_t>(unlocked), pictures.size())));

    const int rowsOfGrid = std::max(1, static_cast<int>((pictures.size() + Columns - 1) / Columns));
    const float thumbW = std::floor((GridWidth - GridGap * static_cast<float>(Columns - 1)) / Columns);
    const float thumbH = thumbW;
    const float gridWidth = static_cast<float>(Columns) * thumbW + static_cast<float>(Columns - 1) * GridGap;
    // The headings stand in line with the grid's left edge.
    const float left = std::max(0.0f, (GridWidth - gridWidth) / 2);
    pictureCount->Object().Rect().sizeDelta.x = gridWidth;
    endingCount->Object().Rect().sizeDelta.x = gridWidth;
    ResourceStore* resources = Services().resources;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Entry& e = pictures[i];
        const float x = left + static_cast<float>(i % Columns) * (thumbW + GridGap);
        const float y = static_cast<float>(i / Columns) * (thumbH + GridGap);
        GameObject& thumb = UiKit::Place(*grid, "Thumb", {0, 1}, {0, 1}, {x, -y}, {thumbW, thumbH});
        UiKit::Panel(thumb, L::LockedFrame);
        thumb.AddComponent<RectMask>();
        Button& button = thumb.AddComponent<Button>();
        button.interactable = e.open;
        if (e.open) {
            GameObject& cut = UiKit::Fill(thumb, "Picture");
            Image& image = UiKit::Panel(cut, Color::White(), false);
            auto& fitter = cut.AddComponent<AspectRatioFitter>();
            fitter.aspectMode = AspectMode::EnvelopeParent;
            fitter.aspectRatio = 9.0f / 16.0f;
            if (auto picture = resources ? resources->LoadPicture("CG/" + e.key) : nullptr) {
                if (picture->height > 0)
                    fitter.aspectRatio =
                        static_cast<float>(picture->width) / static_cast<float>(picture->height);
                image.SetSprite(std::move(picture));
            }
            const std::string key = e.key;
            button.AddListener([this, key] { View(key); });
        }
        // The number is the thumbnail's label: the first text inside it. It sits in the lower corner,
        // clear of the faces.
        GameObject& badge = UiKit::Place(thumb, "Number", {0, 0}, {0, 0}, {6, 6}, {50, 42});
        UiKit::Panel(badge, L::NoticeFill, false);
        UiKit::Label(UiKit::Fill(badge, "Text"), std::to_string(i + 1), 28, L::PanelText,
                     TextAlign::MiddleCenter, true);
        // A picture seen before whose pack has not arrived yet (a browser's first visit with saves
        // brought over) says so instead of showing an empty frame; its pack is fetched next.
        if (AssetPacks* packs = Services().packs; e.open && packs && !packs->Ready("CG/" + e.key)) {
            packs->Hurry("CG/" + e.key);
            UiKit::Label(UiKit::Fill(thumb, "Coming", 8, 8, 8, 8), "불러오는 중…", 26, L::PanelText,
                         TextAlign::MiddleCenter, true);
        }
        if (!e.open) {
            GameObject& inner = UiKit::Fill(thumb, "Closed", 10, 10, 10, 10);
            UiKit::Panel(inner, L::LockedInner, false);
            UiKit::Label(UiKit::Fill(inner, "Mark"), "？", 64, L::PanelDim, TextAlign::MiddleCenter, true);
            badge.SetAsLastSibling();
        }
    }

    const auto seen = std::count_if(endings.begin(), endings.end(), [](const Entry& e) { return e.open; });
    endingCount->SetText(fmt::format("엔딩  {0} / {1}  ({2}%)", seen, endings.size(),
                                     share(static_cast<std::size_t>(seen), endings.size())));
    const float gridHeight = static_cast<float>(rowsOfGrid) * (thumbH + GridGap) - GridGap;
    const float endingsTop = GridTop + gridHeight + 24;
    endingCount->Object().Rect().anchoredPosition = {0, -endingsTop};
    list->Rect().anchoredPosition = {0, -(endingsTop + SectionHeight + 4)};
    const auto story = Story();
    for (std::size_t i = 0; i < endings.size(); ++i) {
        const Entry& e = endings[i];
        GameObject& row = UiKit::Place(*list, "Ending", {0, 1}, {0, 1},
                                       {0, -static_cast<float>(i) * EndingRowHeight}, {964, EndingRowHeight});
        // An ending seen by its name; one not seen by the story's hint where to look for it.
        if (e.open) {
            const std::string name = story ? StoryCatalog::EndingName(*story, e.key) : e.key;
            UiKit::Label(row, "★  " + name, 34, L::PanelText, TextAlign::MiddleLeft, true);
        } else {
            const std::string hint = e.hint.empty() ? std::string("？？？") : e.hint;
            UiKit::Label(row, "☆  " + hint, 28, L::PanelDim, TextAlign::MiddleLeft);
        }
    }
}

void AlbumPanel::View(const std::string& key) {
    ResourceStore* resources = Services().resources;
    auto picture = resources ? resources->LoadPicture("CG/" + key) : nullptr;
    if (!picture || !viewer) return;
    viewerImage->SetSprite(picture);
    if (auto* fitter = viewerImage->Object().GetComponent<AspectRatioFitter>(); fitter && picture->height > 0)
        fitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    viewer->SetAsLastSibling();
    viewer->SetActive(true);
    viewing = key;
}

void AlbumPanel::CloseView() {
    if (viewer) viewer->SetActive(false);
    viewing.clear();
}

void AlbumPanel::LateUpdate() {
    if (!viewing.empty() && IsOpen()) {
        // Escape leaves the picture first, then the album.
        const Input* input = Services().input;
        if (input && input->GetKeyDown(Key::Escape)) return CloseView();
    }
    CloseOnEscape();
}

}  // namespace Cubiclove

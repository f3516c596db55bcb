// The album's tabs, its grid of pictures, its endings list, its route chart and the whole-picture view.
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
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/CGManager.hpp"
#include "save/EndingRecord.hpp"
#include "save/SceneRecord.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/RouteChart.hpp"
#include "screens/TextFit.hpp"
#include "screens/TitleHost.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryCatalog.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;

constexpr float Width = 964.0f;
constexpr float ContentTop = L::PanelTop + L::PanelHeaderHeight;
constexpr float TabTop = ContentTop + 16;
constexpr float PageTop = TabTop + L::MinTarget + Look::TargetGap;
// Like the tops above, this counts down from the canvas top: the footer's height is taken off the
// canvas height, and 16 more is left free above the footer.
constexpr float PageBottom = RectTransform::CanvasHeight - (L::PanelBottom + L::PanelFooterHeight) - 16;
constexpr float PageHeight = PageBottom - PageTop;
constexpr float HeadingHeight = 64.0f;
constexpr float HeadingSize = 40.0f;
constexpr float GridGap = Look::TargetGap;
constexpr float NameSize = 34.0f;
constexpr float HintSize = 28.0f;
constexpr float ChartSize = 32.0f;
constexpr float DayColumn = 200.0f;
constexpr float MoreMarkHeight = 44.0f;
// The whole picture's tag: below the notch's strip, above the picture's moment (which starts at 260).
constexpr float ViewerHintTop = Look::SafeInset + 20;
constexpr float ViewerHintWidth = 900.0f;
constexpr float ViewerHintHeight = 96.0f;
constexpr Color ViewerHintFill{0.06f, 0.07f, 0.12f, 0.72f};

// Only a stored 1 counts as unlocked. A missing entry reads as 0, and without a preference store
// every picture stays locked.
bool PictureUnlocked(const std::string& key) {
    const PreferenceStore* prefs = Services().prefs;
    return prefs && prefs->GetInt(std::string(CGManager::UnlockPrefix) + key, 0) == 1;
}

// A rounded percentage: 1 of 3 gives 33, 2 of 3 gives 67. With no story loaded the lists are
// empty, and the test on whole keeps that from dividing by zero.
int Share(long part, std::size_t whole) {
    return whole > 0
               ? static_cast<int>(std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)))
               : 0;
}

// A scrolling view of rows inside a page, from top (below the page's top) to the page's foot.
ScrollView& ScrollingRows(GameObject& page, const char* name, GameObject*& rows) {
    // The view and its rows start with no height, since that depends on the text scale. The fill
    // methods size the rows, and PlaceView then sets the view's top and height.
    GameObject& view = UiKit::Place(page, name, {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, 0});
    UiKit::Panel(view, {0, 0, 0, 0});
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollView>();
    rows = &UiKit::Place(view, "Rows", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, 0});
    scroll.content = &rows->Rect();
    // The mark is a child of the page and not of the view, whose RectMask would cut it off below
    // the last visible row.
    GameObject& more = UiKit::Place(page, "MoreBelow", {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, MoreMarkHeight});
    UiKit::Label(more, "▼", 34, Look::Accent, TextAlign::MiddleCenter);
    scroll.moreBelow = &more;
    return scroll;
}

// The view shows whole rows only; a mark under it says that more lie below.
void PlaceView(ScrollView& scroll, float top, float rowStep, float content) {
    RectTransform& view = scroll.Rect();
    view.anchoredPosition = {0, -top};
    const float room = PageHeight - top - MoreMarkHeight;
    // Rounds the free room down to whole rows: with room for 1000 and rows of 74, 13 rows fit and
    // the view is 962 high. Content shorter than that shrinks the view to fit. When one row is
    // taller than the room, the floor gives 0 and the max still leaves one row showing.
    view.sizeDelta.y = std::min(content, std::max(rowStep, std::floor(room / rowStep) * rowStep));
    if (scroll.moreBelow) scroll.moreBelow->Rect().anchoredPosition = {0, -(top + view.sizeDelta.y)};
    scroll.rowStep = std::max(1.0f, rowStep);
    scroll.SetContentHeight(content);
    // Each fill starts again at the first row, since an offset kept from an earlier fill was
    // measured with that fill's row height.
    scroll.SetOffset(0);
}

}  // namespace

// Builds everything once, with empty counts and lists that Open fills later. The drawn objects
// hang under the canvas, but the component itself sits on host, because Story looks for the
// TitleHost on its own object.
AlbumPanel& AlbumPanel::Build(GameObject& canvas, GameObject& host) {
    GameObject& root = UiKit::Fill(canvas, "AlbumPanel");
    UiKit::Panel(root, L::PanelFill);
    GameObject& header = UiKit::Place(root, "Header", {0.5f, 1}, {0.5f, 1}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelTop + L::PanelHeaderHeight});
    UiKit::Panel(header, L::PanelBand);
    GameObject& title = UiKit::Place(header, "Title", {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 100});
    Text& titleText =
        UiKit::Label(title, "앨범", L::PanelTitleSize, L::PanelTitle, TextAlign::MiddleCenter, true);

    AlbumPanel& panel = host.AddComponent<AlbumPanel>();
    panel.root = &root;
    // The button listeners outlive this call, so they copy this pointer to the component instead
    // of referring to a local.
    AlbumPanel* self = &panel;
    panel.fixedLabels.Add(titleText);

    // The tabs, in a row under the header; the page in view is lit.
    const float tabWidth = (Width - 2 * Look::TargetGap) / 3;
    for (std::size_t i = 0; i < TabLabels.size(); ++i) {
        // Tabs are anchored at the middle of the root but placed by their left edge, so the first
        // starts at -482, half of Width to the left, and each next one a tab and a gap further
        // right.
        const float x = -Width / 2 + static_cast<float>(i) * (tabWidth + Look::TargetGap);
        GameObject& tab =
            UiKit::Place(root, TabLabels[i], {0.5f, 1}, {0, 1}, {x, -TabTop}, {tabWidth, L::MinTarget});
        // The index is cast straight to a Page, so TabLabels, the Page values and the pages array
        // must keep the same order. A tab added to one has to be added to all, and the division by
        // 3 in the tab width changed with it.
        UiKit::LabelButton(tab, TabLabels[i], L::PanelTextSize, L::ButtonFill, L::PanelText,
                           [self, i] { self->ShowPage(static_cast<Page>(i)); });
        panel.tabFills[i] = tab.GetComponent<Image>();
        panel.fixedLabels.Add(*tab.Child(0).GetComponent<Text>());
        // All the pages take the same rectangle under the tabs. ShowPage keeps one of them active,
        // so they never show through each other.
        panel.pages[i] =
            &UiKit::Place(root, TabLabels[i], {0.5f, 1}, {0.5f, 1}, {0, -PageTop}, {Width, PageHeight});
    }

    GameObject& pictures = *panel.pages[0];
    GameObject& pictureHead =
        UiKit::Place(pictures, "Completion", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, HeadingHeight});
    panel.pictureCount =
        &UiKit::Label(pictureHead, "", HeadingSize, L::PanelTitle, TextAlign::MiddleLeft, true);
    // The grid can stay at height 0: its tiles are placed from its top left corner, and unlike the
    // other two pages this one has no scroll view that needs a content height.
    panel.grid = &UiKit::Place(pictures, "Grid", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, 0});

    GameObject& endings = *panel.pages[1];
    GameObject& endingHead =
        UiKit::Place(endings, "Completion", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, HeadingHeight});
    panel.endingCount =
        &UiKit::Label(endingHead, "", HeadingSize, L::PanelTitle, TextAlign::MiddleLeft, true);
    panel.endingScroll = &ScrollingRows(endings, "Endings", panel.list);

    GameObject& chart = *panel.pages[2];
    GameObject& chartHead =
        UiKit::Place(chart, "Completion", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, HeadingHeight});
    panel.chartCount = &UiKit::Label(chartHead, "", HeadingSize, L::PanelTitle, TextAlign::MiddleLeft, true);
    GameObject& legend = UiKit::Place(chart, "Legend", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, 0});
    panel.chartLegend = &UiKit::Label(legend, "●  본 장면    ○  아직 못 본 장면    —  없음", HintSize,
                                      L::PanelDim, TextAlign::MiddleLeft);
    // The column headings stand outside the scrolling rows, so they stay in view while the days
    // move under them. FillChart must therefore give both the same column positions.
    panel.chartHead = &UiKit::Place(chart, "Columns", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Width, 0});
    panel.chartScroll = &ScrollingRows(chart, "Days", panel.chartRows);

    GameObject& footer = UiKit::Place(root, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelBottom + L::PanelFooterHeight});
    UiKit::Panel(footer, L::PanelBand);
    GameObject& close = UiKit::Place(footer, "Close", {0.5f, 1}, {0.5f, 1}, {0, -26}, L::CloseButtonSize);
    UiKit::LabelButton(close, "닫기", L::PanelTextSize, L::ButtonFill, L::PanelText,
                       [self] { self->Close(); });
    panel.fixedLabels.Add(*close.Child(0).GetComponent<Text>());

    // The whole picture, over the album; a tap anywhere goes back.
    GameObject& viewer = UiKit::Fill(root, "Viewer");
    // The viewer is a child of the album's root, so it is hidden along with the album. Its opaque
    // black fills whatever the fitted picture leaves free.
    UiKit::Panel(viewer, {0, 0, 0, 1});
    viewer.AddComponent<Button>().AddListener([self] { self->CloseView(); });
    GameObject& picture = UiKit::Fill(viewer, "Picture");
    panel.viewerImage = &UiKit::Panel(picture, Color::White(), false);
    // FitInParent shows the picture whole, where the thumbnails use EnvelopeParent and lose their
    // edges. The ratio is set in View, once the picture is loaded.
    picture.AddComponent<AspectRatioFitter>().aspectMode = AspectMode::FitInParent;
    // Over the picture's top band, where the HUD stands in play and no moment is drawn: the button's
    // label and the word that a tap anywhere closes the picture.
    GameObject& tag = UiKit::Place(viewer, "CloseHint", {0.5f, 1}, {0.5f, 1}, {0, -ViewerHintTop},
                                   {ViewerHintWidth, ViewerHintHeight});
    UiKit::Panel(tag, ViewerHintFill, false);
    GameObject& word = UiKit::Place(tag, "Label", {0, 0.5f}, {0, 0.5f}, {28, 0}, {150, ViewerHintHeight});
    panel.fixedLabels.Add(
        UiKit::Label(word, "닫기", L::PanelTextSize, L::PanelText, TextAlign::MiddleLeft, true));
    GameObject& hint = UiKit::Fill(tag, "Hint", 170, 0, 28, 0);
    panel.fixedLabels.Add(UiKit::Label(hint, "화면을 누르면 앨범으로 돌아가요", L::PanelTextSize * 0.8f,
                                       L::PanelText, TextAlign::MiddleLeft));
    viewer.SetActive(false);
    panel.viewer = &viewer;
    return panel;
}

void AlbumPanel::Awake() {
    // A second album gives way to the first here, before it sets up the panel or registers as an
    // observer, so a scene is not recorded by two albums.
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    ReadingPanel::Awake();
    // Scenes are recorded only through this registration, so the dialogue manager has to exist
    // before the album wakes.
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void AlbumPanel::OnDestroy() {
    // The manager holds a plain pointer to this panel, so it must be taken back before the panel
    // is gone.
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

// A date or night scene begins: the chart shows it from now on, in every later run too.
void AlbumPanel::OnNodeEntered(const DialogueNode& node) {
    // Most of the work is this filter: a node that StoryCatalog does not class as a scene leaves
    // no entry in the store.
    if (StoryCatalog::SceneOf(node.key).kind == StoryCatalog::Scene::Kind::None) return;
    const auto* dm = DialogueManager::Instance();
    // Without a manager the day is 0, which MarkSeen keeps under bit 0, so the scene still counts
    // as seen though its day is unknown.
    SceneRecord::MarkSeen(node.key, dm ? dm->CurrentDay() : 0);
}

// The result may be null when neither source has a story. Pictures, Endings and FillChart then
// work with empty lists, and the heading reads 0/0 with 0% instead of failing.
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

// The hint is filled in for seen endings too; FillEndings picks between name and hint from the
// open flag.
std::vector<AlbumPanel::Entry> AlbumPanel::Endings() const {
    std::vector<Entry> out;
    if (const auto story = Story())
        for (const std::string& key : StoryCatalog::EndingKeys(*story))
            out.push_back({key, EndingRecord::IsSeen(key), StoryCatalog::EndingHint(*story, key)});
    return out;
}

// This reads the label itself, so it gives the count as of the last fill: empty before the first
// Open, and unchanged by a picture unlocked since.
const std::string& AlbumPanel::PictureCompletion() const {
    return pictureCount->GetText();
}
const std::string& AlbumPanel::EndingCompletion() const {
    return endingCount->GetText();
}
const std::string& AlbumPanel::ChartCompletion() const {
    return chartCount->GetText();
}

// The order matters to what the player sees: a picture left in view is put away, the pages are
// rebuilt with the current unlocks and text scale, and only then is the panel shown.
void AlbumPanel::Open() {
    CloseView();
    Fill();
    ShowPage(Page::Pictures);
    Show();
}

// Switching only turns pages on and off and recolours the tabs. Nothing is refilled, so Open has
// to fill all three pages beforehand.
void AlbumPanel::ShowPage(Page shown) {
    page = shown;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool on = static_cast<Page>(i) == shown;
        if (pages[i]) pages[i]->SetActive(on);
        if (tabFills[i]) tabFills[i]->SetColour(on ? L::AccentFill : L::ButtonFill);
    }
}

void AlbumPanel::Fill() {
    // The scale is read once and handed to each page, so headings, rows and fixed labels agree
    // within one opening.
    const float scale = TextScaleNow();
    fixedLabels.Apply(scale);
    FillPictures(scale);
    FillEndings(scale);
    FillChart(scale);
}

void AlbumPanel::FillPictures(float scale) {
    grid->DestroyChildren();
    const auto pictures = Pictures();
    const auto unlocked =
        std::count_if(pictures.begin(), pictures.end(), [](const Entry& e) { return e.open; });
    pictureCount->SetText(
        fmt::format("그림 {0}/{1} · {2}%", unlocked, pictures.size(), Share(unlocked, pictures.size())));
    pictureCount->fontSize = HeadingSize * scale;
    const float heading = HeadingHeight * scale;
    pictureCount->Object().Rect().sizeDelta.y = heading;
    grid->Rect().anchoredPosition = {0, -(heading + 16)};

    // Thumbnails are square cut-outs of the pictures' middle, a thumb's size or more, filling the width;
    // the heading above stands in line with the grid's left edge.
    const float thumb = std::floor((Width - GridGap * static_cast<float>(Columns - 1)) / Columns);
    // Portrait tiles, as the pictures are: more of a face shows.
    const float tall = std::floor(thumb * 1.45f);
    // The thumbnail width was rounded down, so the grid can be a little narrower than the page. If
    // the gap were 16, six thumbnails of 147 and five gaps make 962, and left becomes 1 to centre
    // them.
    const float gridWidth = static_cast<float>(Columns) * thumb + static_cast<float>(Columns - 1) * GridGap;
    const float left = std::floor((Width - gridWidth) / 2);
    pictureCount->Object().Rect().sizeDelta.x = gridWidth;
    ResourceStore* resources = Services().resources;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Entry& e = pictures[i];
        // The remainder picks the column and the quotient the row: with six columns, index 7 lands
        // in column 1 of row 1. Tiles do not follow the text scale; on this page only the heading
        // does.
        const float x = left + static_cast<float>(i % Columns) * (thumb + GridGap);
        const float y = static_cast<float>(i / Columns) * (tall + GridGap);
        GameObject& tile = UiKit::Place(*grid, "Thumb", {0, 1}, {0, 1}, {x, -y}, {thumb, tall});
        UiKit::Panel(tile, L::LockedFrame);
        // EnvelopeParent lets the picture spill over the tile on one axis, and the mask trims it
        // to the tile's edges.
        tile.AddComponent<RectMask>();
        Button& button = tile.AddComponent<Button>();
        button.interactable = e.open;
        if (e.open) {
            GameObject& cut = UiKit::Fill(tile, "Picture");
            Image& image = UiKit::Panel(cut, Color::White(), false);
            auto& fitter = cut.AddComponent<AspectRatioFitter>();
            fitter.aspectMode = AspectMode::EnvelopeParent;
            // A 9:16 shape stands in until a picture gives its own ratio, and remains when loading
            // fails or the height is 0, which could not be divided by.
            fitter.aspectRatio = 9.0f / 16.0f;
            if (auto picture = resources ? resources->LoadPicture("CG/" + e.key) : nullptr) {
                if (picture->height > 0)
                    fitter.aspectRatio =
                        static_cast<float>(picture->width) / static_cast<float>(picture->height);
                // The picture is handed over here, so its width and height have to be read before
                // this line.
                image.SetSprite(std::move(picture));
            }
            // The listener runs long after this method has returned and the entries are gone, so
            // it needs its own copy of the key.
            const std::string key = e.key;
            button.AddListener([this, key] { View(key); });
        }
        // The number is the thumbnail's label: the first text inside it. A small tag in the lower corner,
        // clear of the faces, which the pictures keep in their upper middle.
        GameObject& badge = UiKit::Place(tile, "Number", {0, 0}, {0, 0}, {4, 4}, {44, 36});
        UiKit::Panel(badge, L::NoticeFill, false);
        UiKit::Label(UiKit::Fill(badge, "Text"), std::to_string(i + 1), 26, L::PanelText,
                     TextAlign::MiddleCenter, true);
        // A picture seen before whose pack has not arrived yet (a browser's first visit with saves
        // brought over) says so instead of showing an empty frame; its pack is fetched next.
        if (AssetPacks* packs = Services().packs; e.open && packs && !packs->Ready("CG/" + e.key)) {
            packs->Hurry("CG/" + e.key);
            UiKit::Label(UiKit::Fill(tile, "Coming", 6, 6, 6, 6), "불러오는 중…", 22, L::PanelText,
                         TextAlign::MiddleCenter, true);
        }
        if (!e.open) {
            // The inset of 10 on each side lets the tile's own fill show as a frame around the
            // closed picture.
            GameObject& inner = UiKit::Fill(tile, "Closed", 10, 10, 10, 10);
            UiKit::Panel(inner, L::LockedInner, false);
            UiKit::Label(UiKit::Fill(inner, "Mark"), "？", 64, L::PanelDim, TextAlign::MiddleCenter, true);
            // The closed cover was added after the number and would hide it, so the number is
            // moved back to the front.
            badge.SetAsLastSibling();
        }
    }
}

void AlbumPanel::FillEndings(float scale) {
    list->DestroyChildren();
    const auto endings = Endings();
    const auto story = Story();
    const auto seen = std::count_if(endings.begin(), endings.end(), [](const Entry& e) { return e.open; });
    endingCount->SetText(
        fmt::format("엔딩 {0}/{1} · {2}%", seen, endings.size(), Share(seen, endings.size())));
    endingCount->fontSize = HeadingSize * scale;
    const float heading = HeadingHeight * scale;
    endingCount->Object().Rect().sizeDelta.y = heading;

    // An ending seen by its name; one not seen by the story's hint where to look for it. Every row is as
    // tall as the tallest needs, so the list scrolls by whole rows.
    std::vector<std::string> texts;
    // The first pass finds the tallest row, the second draws. At scale 1 a text block 60 high
    // needs 74 with its 14 of padding, which beats the minimum of 66, so every row becomes 74.
    float rowHeight = 66.0f * scale;
    for (const Entry& e : endings) {
        const bool open = e.open;
        const std::string text = open ? "★  " + (story ? StoryCatalog::EndingName(*story, e.key) : e.key)
                                      : "☆  " + (e.hint.empty() ? std::string("？？？") : e.hint);
        // The size and the bold flag measured here must match those used for the label below, or a
        // long hint could wrap to more lines than its row has room for.
        const float size = (open ? NameSize : HintSize) * scale;
        rowHeight = std::max(
            rowHeight, TextFit::BlockHeight(TextFit::Lines(text, size, open, Width), size) + 14 * scale);
        texts.push_back(text);
    }
    for (std::size_t i = 0; i < endings.size(); ++i) {
        const bool open = endings[i].open;
        GameObject& row = UiKit::Place(*list, "Ending", {0, 1}, {0, 1},
                                       {0, -static_cast<float>(i) * rowHeight}, {Width, rowHeight});
        UiKit::Label(row, texts[i], (open ? NameSize : HintSize) * scale, open ? L::PanelText : L::PanelDim,
                     TextAlign::MiddleLeft, open);
    }
    list->Rect().sizeDelta.y = static_cast<float>(endings.size()) * rowHeight;
    PlaceView(*endingScroll, heading + 16, rowHeight, static_cast<float>(endings.size()) * rowHeight);
}

void AlbumPanel::FillChart(float scale) {
    chartRows->DestroyChildren();
    chartHead->DestroyChildren();
    const auto story = Story();
    // Without a story there are no days, so the chart keeps its headings and legend above an empty
    // list.
    const auto days = story ? RouteChart::Days(*story) : std::vector<RouteChart::Day>{};
    const RouteChart::Totals t = RouteChart::Count(days);
    chartCount->SetText(
        fmt::format("데이트 {0}/{1} · 밤 {2}/{3}", t.datesSeen, t.dates, t.nightsSeen, t.nights));
    chartCount->fontSize = HeadingSize * scale;
    const float heading = HeadingHeight * scale;
    chartCount->Object().Rect().sizeDelta.y = heading;

    chartLegend->fontSize = HintSize * scale;
    // The legend may wrap at a large text scale, so its real height is measured and everything
    // under it is moved down by that much.
    const float legendHeight = TextFit::BlockHeight(
        TextFit::Lines(chartLegend->GetText(), HintSize * scale, false, Width), HintSize * scale);
    RectTransform& legend = chartLegend->Object().Rect();
    legend.anchoredPosition = {0, -heading};
    legend.sizeDelta.y = legendHeight;

    // The columns: the day, then each heroine's date and night, her name over her two.
    const float size = ChartSize * scale;
    // Four columns share what the day column leaves: (964 - 200) / 4 = 191. The first heroine's
    // date and night start at 200 and 391, the second's at 582 and 773.
    const float cell = (Width - DayColumn) / 4;
    const float line = TextFit::BlockHeight(1, size) + 8;
    const float headTop = heading + legendHeight + 12;
    chartHead->Rect().anchoredPosition = {0, -headTop};
    chartHead->Rect().sizeDelta.y = 2 * line;
    const auto label = [&](GameObject& parent, const std::string& text, float x, float y, float w, float h,
                           Color colour, bool bold) {
        GameObject& o = UiKit::Place(parent, "Cell", {0, 1}, {0, 1}, {x, -y}, {w, h});
        // Only the day column starts at x 0, so this test alone sets the days to the left and
        // centres the marks and headings.
        UiKit::Label(o, text, size, colour, x == 0 ? TextAlign::MiddleLeft : TextAlign::MiddleCenter, bold);
    };
    // The colours follow the order of RouteChart::Heroines. Another heroine would need a colour
    // here and a larger divisor for the cell width, since h indexes this array unchecked.
    const Color names[] = {L::SeraName, L::ChoaName};
    for (std::size_t h = 0; h < RouteChart::Heroines.size(); ++h) {
        const float x = DayColumn + static_cast<float>(h) * 2 * cell;
        label(*chartHead, RouteChart::Heroines[h], x, 0, 2 * cell, line, names[h], true);
        label(*chartHead, "데이트", x, line, cell, line, L::PanelDim, false);
        label(*chartHead, "밤", x + cell, line, cell, line, L::PanelDim, false);
    }

    // Whether the scene exists is asked first, so a day without one shows a dash and is not taken
    // for a scene still to be seen.
    const auto mark = [](const RouteChart::Cell& c) { return !c.exists ? "—" : c.seen ? "●" : "○"; };
    for (std::size_t i = 0; i < days.size(); ++i) {
        const RouteChart::Day& day = days[i];
        const float y = static_cast<float>(i) * line;
        label(*chartRows, fmt::format("DAY {}", day.day), 0, y, DayColumn, line, L::PanelText, true);
        for (std::size_t h = 0; h < RouteChart::Heroines.size(); ++h) {
            const float x = DayColumn + static_cast<float>(h) * 2 * cell;
            label(*chartRows, mark(day.date[h]), x, y, cell, line, day.date[h].seen ? names[h] : L::PanelDim,
                  false);
            label(*chartRows, mark(day.night[h]), x + cell, y, cell, line,
                  day.night[h].seen ? names[h] : L::PanelDim, false);
        }
    }
    chartRows->Rect().sizeDelta.y = static_cast<float>(days.size()) * line;
    // The view starts below both heading lines and a gap of 8. One line is the scroll step, so the
    // view ends on a whole day.
    PlaceView(*chartScroll, headTop + 2 * line + 8, line, static_cast<float>(days.size()) * line);
}

void AlbumPanel::View(const std::string& key) {
    ResourceStore* resources = Services().resources;
    auto picture = resources ? resources->LoadPicture("CG/" + key) : nullptr;
    // A picture that cannot be loaded leaves the album as it is: nothing has been changed yet, so
    // no empty black view opens.
    if (!picture || !viewer) return;
    // The pointer is copied and not moved, because the picture's size is still read below.
    viewerImage->SetSprite(picture);
    if (auto* fitter = viewerImage->Object().GetComponent<AspectRatioFitter>(); fitter && picture->height > 0)
        fitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    viewer->SetAsLastSibling();
    viewer->SetActive(true);
    // Set last, once the picture is up. LateUpdate takes a filled key to mean that Escape belongs
    // to the picture.
    viewing = key;
}

// Hiding the viewer and clearing the key go together, or the next Escape would be spent on a
// picture no longer there. Calling it with no picture open changes nothing.
void AlbumPanel::CloseView() {
    if (viewer) viewer->SetActive(false);
    viewing.clear();
}

void AlbumPanel::LateUpdate() {
    if (!viewing.empty() && IsOpen()) {
        // Escape leaves the picture first, then the album.
        const Input* input = Services().input;
        // Returning here keeps the same key press from reaching CloseOnEscape, which would close
        // the album in the same frame as the picture.
        if (input && input->GetKeyDown(Key::Escape)) return CloseView();
    }
    CloseOnEscape();
}

}  // namespace Cubiclove

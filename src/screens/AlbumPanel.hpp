// The album: three pages behind tabs. 그림: the story's event pictures as thumbnails (locked ones as closed
// frames), each shown whole at a tap. 엔딩: the endings, each seen one by its name, each other by the
// story's hint where to look. 진행: the route chart, day by day, of the date and night scenes seen. It also
// records the date and night scenes as the story enters them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SingleInstance.hpp"
#include "screens/ReadingPanel.hpp"
#include "screens/ScaledLabels.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class Image;
class ScrollView;
class Text;
struct StoryData;

class AlbumPanel : public ReadingPanel, public SingleInstance<AlbumPanel>, public DialogueObserver {
public:
    static constexpr int Columns = 6;
    enum class Page { Pictures, Endings, Chart };
    static constexpr std::array<const char*, 3> TabLabels{"그림", "엔딩", "진행"};

    // host is the object that also holds the game manager, whose boot story the title's album shows.
    static AlbumPanel& Build(GameObject& canvas, GameObject& host);

    struct Entry {
        std::string key;
        bool open = false;
        // An ending's hint from the story (empty for pictures).
        std::string hint;
    };
    // The story the album shows: the one in play, else the one the game booted with.
    std::shared_ptr<const StoryData> Story() const;
    // Every picture and ending of that story, in story order, with whether it is unlocked or seen.
    std::vector<Entry> Pictures() const;
    std::vector<Entry> Endings() const;
    // The rows of the endings list, one label each, as drawn; the chart's rows, one per day.
    GameObject* EndingList() const { return list; }
    GameObject* ChartRows() const { return chartRows; }
    // The completion lines of the pictures, the endings and the chart, as drawn.
    const std::string& PictureCompletion() const;
    const std::string& EndingCompletion() const;
    const std::string& ChartCompletion() const;

    // Opens on the pictures.
    void Open();
    void ShowPage(Page page);
    Page Showing() const { return page; }
    // The picture shown whole, or empty.
    const std::string& Viewing() const { return viewing; }

    void OnNodeEntered(const DialogueNode& node) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Fill();
    void FillPictures(float scale);
    void FillEndings(float scale);
    void FillChart(float scale);
    void View(const std::string& key);
    void CloseView();

    std::array<GameObject*, 3> pages{};
    std::array<Image*, 3> tabFills{};
    Page page = Page::Pictures;
    GameObject* grid = nullptr;
    GameObject* list = nullptr;
    ScrollView* endingScroll = nullptr;
    GameObject* chartHead = nullptr;
    GameObject* chartRows = nullptr;
    ScrollView* chartScroll = nullptr;
    Text* pictureCount = nullptr;
    Text* endingCount = nullptr;
    Text* chartCount = nullptr;
    Text* chartLegend = nullptr;
    GameObject* viewer = nullptr;
    Image* viewerImage = nullptr;
    std::string viewing;
    // The header's, the tabs' and the close button's labels.
    ScaledLabels fixedLabels;
};

}  // namespace Cubiclove

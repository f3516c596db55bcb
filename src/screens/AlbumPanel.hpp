// The album: the story's event pictures as thumbnails (locked ones as closed frames), each shown whole
// at a tap, and the list of its endings with the ones seen marked and counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SingleInstance.hpp"
#include "screens/ReadingPanel.hpp"

namespace Cubiclove {

class Image;
class Text;
struct StoryData;

class AlbumPanel : public ReadingPanel, public SingleInstance<AlbumPanel> {
public:
    static constexpr int Columns = 6;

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
    // The rows of the endings list, one label each, as drawn.
    GameObject* EndingList() const { return list; }

    void Open();
    // The picture shown whole, or empty.
    const std::string& Viewing() const { return viewing; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Fill();
    void View(const std::string& key);
    void CloseView();

    GameObject* grid = nullptr;
    GameObject* list = nullptr;
    Text* pictureCount = nullptr;
    Text* endingCount = nullptr;
    GameObject* viewer = nullptr;
    Image* viewerImage = nullptr;
    std::string viewing;
};

}  // namespace Cubiclove

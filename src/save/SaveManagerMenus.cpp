// The save and load menus: one row per slot with its label, the thumbnail of the moment, the place and
// the start of the last line; and a way back.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "menu/MenuPanel.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCodec.hpp"
#include "save/SaveManager.hpp"
#include "save/SlotPlaces.hpp"

namespace Cubiclove {
namespace {

using Option = MenuPanel::Option;

// Characters of the last line that a slot's row has room for.
constexpr std::size_t RowLineChars = 16;

}  // namespace

// The row's frame and caption. A thumbnail that does not read leaves the frame empty; the save itself
// is not touched by that.
void SaveManager::DescribeRow(const std::string& key, const std::string& name, Option& option) const {
    option.framed = true;
    const SlotSummary summary = Summary(key);
    if (!summary.readable) return;
    if (!summary.thumbnail.empty()) {
        option.picture = DecodeThumbnail(key, summary.thumbnail);
        if (!option.picture) LogWarning(fmt::format("[세이브] {0} 썸네일을 읽을 수 없음", name));
    }
    std::string caption = summary.place.empty() ? std::string() : PlaceName(summary.place);
    if (!summary.line.empty()) {
        const std::string line = Utf8Prefix(summary.line, RowLineChars);
        if (!caption.empty()) caption += " · ";
        caption += line;
        if (line.size() < summary.line.size()) caption += "…";
    }
    option.caption = std::move(caption);
}

// The automatic slot is never offered for saving; a filled slot is overwritten without a question.
void SaveManager::ShowSaveMenu() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        options.emplace_back(SlotLabel(slot), [this, slot] {
            SaveInBackground(slot, [this, slot](bool ok) {
                if (ok)
                    Tell(fmt::format("{0}에 저장했습니다", SlotName(slot)));
                else
                    Tell("저장하지 못했습니다 — " + lastFailure);
            });
        });
        DescribeRow(Key(slot), SlotName(slot), options.back());
    }
    options.emplace_back("돌아가기");
    menu->Show("저장할 슬롯을 고르세요", std::move(options));
}

// A damaged slot is labelled so but stays enabled (its key exists); picking it is refused by Load.
void SaveManager::ShowLoadMenu(std::function<void()> onCancel) {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    for (int slot = AutoSlot; slot <= SlotCount; ++slot) {
        options.emplace_back(
            SlotLabel(slot),
            [this, slot] {
                if (!Load(slot)) Tell("불러오지 못했습니다 — " + lastFailure);
            },
            Exists(slot));
        DescribeRow(Key(slot), SlotName(slot), options.back());
    }
    options.emplace_back("돌아가기", [cancel = std::move(onCancel)] {
        if (cancel) cancel();
    });
    menu->Show("불러올 슬롯을 고르세요", std::move(options));
}

// Decoded thumbnails are kept by their text, so a menu opened again decodes nothing new.
std::shared_ptr<Picture> SaveManager::DecodeThumbnail(const std::string& key, const std::string& text) const {
    auto& kept = thumbnails[key];
    if (kept.text != text || !kept.picture) {
        kept.text = text;
        kept.picture = DecodePictureText(text);
    }
    return kept.picture;
}

}  // namespace Cubiclove

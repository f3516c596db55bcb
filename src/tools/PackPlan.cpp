// Planning the packs from the story's days, reading the manifest the build wrote, and checking it.
#include "tools/PackPlan.hpp"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>

#include <fmt/format.h>

#include "platform/PicturePatch.hpp"
#include "presentation/Wardrobe.hpp"
#include "story/NodeAssets.hpp"
#include "story/StoryData.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {
namespace {

constexpr std::string_view Streamed[] = {"Backgrounds/", "CG/", "Characters/", "BGM/"};
constexpr int FirstPackLastDay = 1;
// The packs before the ranges: the first one, the rest of the first day's pictures, its music.
constexpr std::size_t FirstPack = 0, RestOfFirstDay = 1, FirstMusic = 2, FirstRange = 3;

bool IsStreamed(std::string_view resource) {
    return std::any_of(std::begin(Streamed), std::end(Streamed),
                       [&](std::string_view folder) { return resource.substr(0, folder.size()) == folder; });
}

bool IsMusic(std::string_view resource) {
    return resource.substr(0, 4) == "BGM/";
}

constexpr std::string_view MusicPackName = "music01";

bool IsMusicPack(std::string_view name) {
    return name == MusicPackName;
}

// Every picture path a node may load, and its music, with the whole outfit its cue puts on: the
// heroine's faces in it can show from that node on.
std::vector<std::string> PathsOf(const DialogueNode& node, const std::vector<std::string>& resources) {
    const NodeAssetNeeds needs = NeedsOf(node);
    std::vector<std::string> out;
    for (const auto& picture : needs.pictures)
        out.insert(out.end(), picture.paths.begin(), picture.paths.end());
    out.insert(out.end(), needs.music.begin(), needs.music.end());
    if (!node.outfit.empty())
        for (const auto& cue : Wardrobe::ParseCue(node.outfit)) {
            if (!cue.problem.empty()) continue;
            const std::string prefix = Wardrobe::PicturePath(cue.outfit, cue.heroine + "_");
            for (const auto& r : resources)
                if (r.rfind(prefix, 0) == 0) out.push_back(r);
        }
    return out;
}

// The pictures of the story's opening: the nodes from its start on, as far as they stay on the first
// day and in the start's place (no other background). They come with the page; the rest of the first
// day follows at once after the first line.
std::set<std::string> OpeningPaths(const StoryData& story, const std::vector<std::string>& resources) {
    std::set<std::string> paths;
    const DialogueNode* start = story.Find(story.startNode);
    if (!start) return paths;
    const std::string place = start->background;
    std::set<std::string> seen{story.startNode};
    std::deque<const DialogueNode*> open{start};
    while (!open.empty()) {
        const DialogueNode* node = open.front();
        open.pop_front();
        for (auto& path : PathsOf(*node, resources)) paths.insert(std::move(path));
        for (const auto& key : Successors(*node)) {
            const DialogueNode* next = story.Find(key);
            if (!next || !seen.insert(key).second || next->day > FirstPackLastDay) continue;
            if (!next->background.empty() && next->background != place) continue;
            open.push_back(next);
        }
    }
    return paths;
}

// The base picture of each picture kept as a patch over another, by resource path.
std::map<std::string, std::string> PatchBases(const std::filesystem::path& assets,
                                              const std::map<std::string, std::vector<std::string>>& files) {
    std::map<std::string, std::string> bases;
    for (const auto& [resource, list] : files)
        for (const auto& file : list) {
            std::string problem;
            const auto patch = ReadPicturePatch(assets / file, problem);
            if (!patch) continue;
            const std::string base =
                ResourcePathOf(std::filesystem::relative(patch->base, assets).generic_string());
            if (!base.empty()) bases[resource] = base;
        }
    return bases;
}

int ReadInt(std::string_view text, bool& ok) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    ok = ok && ec == std::errc() && end == text.data() + text.size();
    return value;
}

}  // namespace

std::optional<std::vector<PackRange>> ParsePackRanges(std::string_view text) {
    std::vector<PackRange> ranges;
    int expected = FirstPackLastDay + 1;
    for (bool more = !text.empty(); more;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        more = comma != std::string_view::npos;
        text = more ? text.substr(comma + 1) : std::string_view();
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        bool ok = true;
        const int first = ReadInt(item.substr(0, dash), ok);
        const int last = ReadInt(item.substr(dash + 1), ok);
        if (!ok || first != expected || last < first) return std::nullopt;
        ranges.push_back({fmt::format("days{:02}-{:02}", first, last), first, last});
        expected = last + 1;
    }
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

PackPlan PlanPacks(const StoryData& story, const std::filesystem::path& assets,
                   const std::vector<PackRange>& ranges) {
    PackPlan plan;
    plan.packs.push_back({"first", 0, FirstPackLastDay, {}});
    plan.packs.push_back({fmt::format("day{:02}", FirstPackLastDay), FirstPackLastDay, FirstPackLastDay, {}});
    plan.packs.push_back({std::string(MusicPackName), 0, FirstPackLastDay, {}});
    for (const auto& r : ranges) plan.packs.push_back({r.name, r.firstDay, r.lastDay, {}});

    // The files by resource path (a picture may be there as .png and as .jpg).
    std::map<std::string, std::vector<std::string>> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string file = std::filesystem::relative(it->path(), assets).generic_string();
        files[ResourcePathOf(file)].push_back(file);
    }
    std::vector<std::string> resources;
    for (const auto& [resource, list] : files)
        if (IsStreamed(resource)) resources.push_back(resource);

    // The first day each streamed resource is needed on.
    std::map<std::string, int> firstNeeded;
    for (const auto& [key, day] : FirstDays(story)) {
        const DialogueNode* node = story.Find(key);
        if (!node) continue;
        for (const auto& path : PathsOf(*node, resources)) {
            auto [at, added] = firstNeeded.emplace(path, day);
            if (!added) at->second = std::min(at->second, day);
        }
    }
    std::set<std::string> opening = OpeningPaths(story, resources);
    // A patch is laid over its base when it loads: the base comes no later, in the first pack with it.
    for (const auto& [patch, base] : PatchBases(assets, files)) {
        if (opening.count(patch)) opening.insert(base);
        const auto at = firstNeeded.find(patch);
        if (at == firstNeeded.end()) continue;
        auto [baseAt, added] = firstNeeded.emplace(base, at->second);
        if (!added) baseAt->second = std::min(baseAt->second, at->second);
    }
    const auto packOf = [&](const std::string& resource) -> std::size_t {
        if (!IsStreamed(resource)) return FirstPack;
        const auto at = firstNeeded.find(resource);
        if (at == firstNeeded.end()) return plan.packs.size() - 1;
        if (at->second <= FirstPackLastDay) {
            if (IsMusic(resource)) return FirstMusic;
            return opening.count(resource) ? FirstPack : RestOfFirstDay;
        }
        for (std::size_t i = FirstRange; i < plan.packs.size(); ++i)
            if (at->second <= plan.packs[i].lastDay) return i;
        return plan.packs.size() - 1;
    };
    for (const auto& [resource, list] : files) {
        auto& pack = plan.packs[packOf(resource)].files;
        pack.insert(pack.end(), list.begin(), list.end());
    }
    for (auto& pack : plan.packs) std::sort(pack.files.begin(), pack.files.end());
    return plan;
}

std::vector<std::string> CheckPacks(const StoryData& story, const PackManifest& manifest) {
    std::map<std::string, std::size_t> packOf;
    for (std::size_t i = 0; i < manifest.packs.size(); ++i)
        for (const auto& file : manifest.packs[i].files) packOf.emplace(ResourcePathOf(file), i);
    // The pack a day's pictures must be in by then: the last pack of pictures in order whose days cover
    // it (the first day's pictures come in the first pack and the one right after it; its music pack
    // holds no pictures).
    const auto packOfDay = [&](int day) {
        for (std::size_t i = manifest.packs.size(); i-- > 0;)
            if (manifest.packs[i].firstDay <= day && day <= manifest.packs[i].lastDay &&
                !IsMusicPack(manifest.packs[i].name))
                return i;
        return manifest.packs.size() - 1;
    };
    std::vector<std::string> problems;
    for (const auto& [key, day] : FirstDays(story)) {
        const DialogueNode* node = story.Find(key);
        if (!node) continue;
        const NodeAssetNeeds needs = NeedsOf(*node);
        const std::size_t due = packOfDay(day);
        for (const auto& picture : needs.pictures) {
            bool found = false;
            for (const auto& path : picture.paths) {
                const auto at = packOf.find(path);
                if (at == packOf.end()) continue;
                found = true;
                if (at->second > due)
                    problems.push_back(
                        fmt::format("{}: needs {} on DAY {}, but it is in pack {}, which comes after {}", key,
                                    path, day, manifest.packs[at->second].name, manifest.packs[due].name));
            }
            if (!found)
                problems.push_back(fmt::format("{}: needs {}, which no pack holds", key, picture.name));
        }
        for (const auto& music : needs.music)
            if (!packOf.count(music))
                problems.push_back(fmt::format("{}: needs {}, which no pack holds", key, music));
    }
    return problems;
}

}  // namespace Cubiclove

// Held packs: looked up by path or folder, moved on by the test.
#include "platform/headless/HeldPacks.hpp"

#include <algorithm>

namespace Cubiclove {

// Keeps a list of held packs whose progress the test moves by pack name, while the game asks by
// resource path. Both sides meet in the same entry: Named finds it for changes, Find for Progress
// and Hurry. Without a match, a change does nothing and Progress gives a default PackProgress.
void HeldPacks::Hold(std::string pack, std::vector<std::string> paths) {
    PackProgress progress{PackState::Coming, pack, 0.0f};
    held.push_back({std::move(pack), std::move(paths), std::move(progress)});
}

HeldPacks::Held* HeldPacks::Named(std::string_view pack) {
    for (auto& h : held)
        if (h.name == pack) return &h;
    return nullptr;
}

void HeldPacks::SetShare(std::string_view pack, float share) {
    if (Held* h = Named(pack)) {
        h->progress.state = PackState::Coming;
        h->progress.share = share;
    }
}

void HeldPacks::Arrive(std::string_view pack) {
    if (Held* h = Named(pack)) h->progress = {PackState::Ready, h->name, 1.0f};
}

void HeldPacks::Fail(std::string_view pack) {
    if (Held* h = Named(pack)) h->progress.state = PackState::Failed;
}

const HeldPacks::Held* HeldPacks::Find(std::string_view resourcePath) const {
    // The first match in holding order wins: "a/" covers "a/b.png" but not "ab", and an entry
    // without the slash must equal the path.
    for (const auto& h : held)
        for (const auto& p : h.paths)
            if (p == resourcePath || (!p.empty() && p.back() == '/' && resourcePath.substr(0, p.size()) == p))
                return &h;
    return nullptr;
}

PackProgress HeldPacks::Progress(std::string_view resourcePath) const {
    const Held* h = Find(resourcePath);
    return h ? h->progress : PackProgress{};
}

void HeldPacks::Hurry(std::string_view resourcePath) {
    const Held* h = Find(resourcePath);
    // A pack is listed once, however many of its paths are hurried, and not once it is Ready.
    if (h && h->progress.state != PackState::Ready &&
        std::find(hurried.begin(), hurried.end(), h->name) == hurried.end())
        hurried.push_back(h->name);
}

}  // namespace Cubiclove

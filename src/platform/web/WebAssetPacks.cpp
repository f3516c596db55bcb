// The later packs as the page reports them, and the page asked for a pack the player waits on.
#include "platform/web/WebAssetPacks.hpp"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/PackManifest.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/web/WebLoop.hpp"

// clang-format off
EM_JS(void, cubiclove_hurry_pack, (int pack), {
    if (window.cubicloveHurryPack) window.cubicloveHurryPack(pack);
});
// clang-format on

namespace Cubiclove {
namespace {

// The page's calls carry only a pack number, so they find the object through this pointer. Their
// news changes the entries in packs, which Progress reads by way of packOf.
WebAssetPacks* current = nullptr;

}  // namespace

WebAssetPacks::WebAssetPacks(const std::filesystem::path& manifest) {
    // Set before the early returns, so the page's calls find an object even when the manifest
    // could not be read.
    current = this;
    const auto text = ReadWholeFile(manifest);
    if (!text) return;
    std::string error;
    const auto read = ReadPackManifest(*text, error);
    if (!read) {
        LogWarning(fmt::format("[팩] {0}을(를) 읽을 수 없음: {1}", manifest.string(), error));
        return;
    }
    // The first pack came with the page.
    for (std::size_t i = 0; i < read->packs.size(); ++i) {
        const auto& pack = read->packs[i];
        // Packs keep their order in the manifest, because the page names them by that place.
        packs.push_back(i == 0 ? PackProgress{PackState::Ready, pack.name, 1.0f}
                               : PackProgress{PackState::Coming, pack.name, 0.0f});
        if (i == 0) continue;
        // The first pack's files are left out, as they need no waiting. A file listed in two later
        // packs stays with the earlier one, since emplace does not overwrite.
        for (const auto& file : pack.files) packOf.emplace(ResourcePathOf(file), static_cast<int>(i));
    }
}

WebAssetPacks* WebAssetPacks::Current() {
    return current;
}

PackProgress WebAssetPacks::Progress(std::string_view resourcePath) const {
    const auto at = packOf.find(resourcePath);
    // Paths in no later pack get the default progress, and so does every path when no manifest was
    // read.
    if (at == packOf.end()) return {};
    return packs[static_cast<std::size_t>(at->second)];
}

void WebAssetPacks::Hurry(std::string_view resourcePath) {
    const auto at = packOf.find(resourcePath);
    if (at != packOf.end() && packs[static_cast<std::size_t>(at->second)].state != PackState::Ready)
        cubiclove_hurry_pack(at->second);
}

void WebAssetPacks::SetShare(int pack, float share) {
    // Pack 0 is ready from the start and takes no news. With no packs listed, every number is
    // turned away here.
    if (pack <= 0 || pack >= static_cast<int>(packs.size())) return;
    PackProgress& p = packs[static_cast<std::size_t>(pack)];
    // A late share must not turn a finished pack back into a coming one.
    if (p.state == PackState::Ready) return;
    // Bytes arriving after a failed try also end the Failed state.
    p.state = PackState::Coming;
    p.share = share;
}

void WebAssetPacks::Arrived(int pack) {
    if (pack <= 0 || pack >= static_cast<int>(packs.size())) return;
    PackProgress& p = packs[static_cast<std::size_t>(pack)];
    p.state = PackState::Ready;
    p.share = 1.0f;
    LogInfo("[팩] 도착: " + p.pack);
    // A sleeping loop would otherwise not show the change; SetShare does without this wake.
    WakeForPageNews();
}

void WebAssetPacks::Failed(int pack) {
    if (pack <= 0 || pack >= static_cast<int>(packs.size())) return;
    PackProgress& p = packs[static_cast<std::size_t>(pack)];
    if (p.state == PackState::Ready) return;
    // Failures in a row are logged once; a share reported in between lets the next one be logged
    // again.
    if (p.state != PackState::Failed) LogWarning("[팩] 받지 못함, 다시 받는 중: " + p.pack);
    p.state = PackState::Failed;
    WakeForPageNews();
}

}  // namespace Cubiclove

// The page's calls: a pack's share of bytes arrived, its files written in, or a try that failed.
extern "C" {
EMSCRIPTEN_KEEPALIVE void cubiclove_pack_progress(int pack, double share) {
    // News that comes before the object exists is dropped.
    if (auto* p = Cubiclove::WebAssetPacks::Current()) p->SetShare(pack, static_cast<float>(share));
}
EMSCRIPTEN_KEEPALIVE void cubiclove_pack_arrived(int pack) {
    if (auto* p = Cubiclove::WebAssetPacks::Current()) p->Arrived(pack);
}
EMSCRIPTEN_KEEPALIVE void cubiclove_pack_failed(int pack) {
    if (auto* p = Cubiclove::WebAssetPacks::Current()) p->Failed(pack);
}
}

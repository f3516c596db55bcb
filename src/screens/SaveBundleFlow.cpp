// The export and import of the saves as the player meets them: notices, the question, the write.
#include "screens/SaveBundleFlow.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "save/PlayerSettings.hpp"
#include "save/ReadLineRecord.hpp"
#include "save/SaveBundle.hpp"
#include "screens/NoticeBanner.hpp"

namespace Cubiclove::SaveBundleFlow {
namespace {

// Export makes a bundle of the preference store and offers its text to the platform under a name
// with the time in it. Import asks for a file, Picked checks the reply and puts the question on
// the menu panel, and Apply runs only when the player agrees. Nothing here writes to the store
// before Apply.
void Tell(const std::string& text) {
    if (auto* notice = NoticeBanner::Instance()) notice->Tell(text);
}

// The format gets year, month, day, hour and minute in that order. It is read at run time, so a
// wrong one fails only when used.
std::string Now(const char* format) {
    const Clock* clock = Services().clock;
    const LocalTime t = clock ? clock->Now() : LocalTime{};
    return fmt::format(fmt::runtime(format), t.year, t.month, t.day, t.hour, t.minute);
}

void Apply(const SaveBundle& bundle) {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    // On failure the reloads below are skipped, so the running game keeps the settings and read
    // lines it had in memory.
    if (!bundle.ApplyTo(*prefs)) {
        LogError("[저장] 가져오지 못함: 기기에 기록하지 못함");
        Tell("저장을 가져오지 못했습니다 — 기기에 기록할 수 없습니다");
        return;
    }
    // What the running game keeps in memory is read again from the store it now has.
    if (auto* settings = PlayerSettings::Instance()) settings->Reload();
    if (auto* read = ReadLineRecord::Instance()) read->Reload();
    LogInfo("[저장] 가져옴: " + bundle.Describe());
    Tell("저장을 가져왔습니다");
}

void Picked(std::optional<std::string> text, const std::string& from) {
    if (!text) {
        LogWarning("[저장] 가져올 파일 없음: " + from);
        Tell("가져올 저장 파일이 없습니다");
        return;
    }
    std::string reason;
    std::optional<SaveBundle> bundle = SaveBundle::Read(*text, reason);
    if (!bundle) {
        LogWarning(fmt::format("[저장] 가져오지 않음: {} ({})", reason, from));
        Tell("가져올 수 없는 파일입니다: " + reason);
        return;
    }
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    // The title must be built before the bundle is moved into the option below; after that,
    // Describe would read an emptied bundle.
    const std::string title =
        "이 저장을 가져올까요?\n" + bundle->Describe() + "\n지금의 저장은 모두 바뀝니다";
    std::vector<MenuPanel::Option> options;
    // The option owns the bundle, because Picked has returned by the time the player answers.
    options.emplace_back("가져온다", [b = std::move(*bundle)] { Apply(b); });
    // No action is attached, so choosing this leaves the store as it was.
    options.emplace_back("취소");
    menu->Show(title, std::move(options));
}

}  // namespace

void Export() {
    const PreferenceStore* prefs = Services().prefs;
    SaveTransfer* transfer = Services().transfer;
    if (!prefs || !transfer) {
        Tell("이 기기에서는 저장을 내보낼 수 없습니다");
        return;
    }
    const SaveBundle bundle = SaveBundle::Of(*prefs, Now("{:04}-{:02}-{:02}T{:02}:{:02}"));
    std::string error;
    // A result says where the bundle went, which the player is told; none means failure, with the
    // reason left in error for the log.
    const std::optional<std::string> where =
        transfer->Offer(Now("cubiclove-saves-{:04}{:02}{:02}-{:02}{:02}.json"), bundle.Text(), error);
    if (!where) {
        LogError("[저장] 내보내지 못함: " + error);
        Tell("저장을 내보내지 못했습니다");
        return;
    }
    LogInfo("[저장] 내보냄: " + *where + " — " + bundle.Describe());
    Tell("저장을 내보냈습니다: " + *where);
}

void Import() {
    SaveTransfer* transfer = Services().transfer;
    // The store is checked before the file is asked for, so the player does not pick one that
    // could not be written.
    if (!transfer || !Services().prefs) {
        Tell("이 기기에서는 저장을 가져올 수 없습니다");
        return;
    }
    transfer->Pick([](std::optional<std::string> text, std::string from) { Picked(std::move(text), from); });
}

}  // namespace Cubiclove::SaveBundleFlow

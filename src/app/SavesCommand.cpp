// `cubiclove saves`: exporting the store's saves to a bundle and importing one, each in one durable write.
#include "app/SavesCommand.hpp"

#include <ctime>
#include <ostream>

#include "platform/Log.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "save/SaveBundle.hpp"

#ifdef CUBICLOVE_HAVE_SDL
#include "platform/sdl/SdlGame.hpp"
#endif

namespace Cubiclove {
namespace {

// Gives local time to the minute, such as 2026-01-05T09:00. That is 16 characters and a
// terminator, well within the buffer of 32.
std::string LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &local);
    return text;
}

}  // namespace

CLI::App* AddSavesCommand(CLI::App& app, SavesCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("saves", "carry the saves to another device");
    // Exactly one subcommand is required, so RunSavesCommand treats anything but export as import.
    cmd->require_subcommand(1);
    o.exportCmd =
        cmd->add_subcommand("export", "write every slot, the read lines, the album and the settings");
    o.importCmd = cmd->add_subcommand("import", "replace them with those of a bundle");
    // FILE fills the same field for both: the bundle to write for export, the bundle to read for
    // import.
    for (CLI::App* sub : {o.exportCmd, o.importCmd}) {
        sub->add_option("FILE", o.file, "the bundle")->required();
        sub->add_option("--prefs", o.prefs, "the preference store's file");
    }
    return cmd;
}

int RunSavesCommand(const SavesCommandOptions& o, std::ostream& out, std::ostream& err) {
    std::filesystem::path prefs = o.prefs;
#ifdef CUBICLOVE_HAVE_SDL
    // An explicit --prefs wins over the default. A build without SDL has no default here, so an
    // empty path ends in the error below.
    if (prefs.empty()) prefs = SdlGame::DefaultPrefsFile();
#endif
    if (prefs.empty()) {
        err << "E --prefs is needed\n";
        return 1;
    }
    // The store's own lines (a salvaged file, a failed write) are folded into this command's one line.
    CapturedLog storeLog;
    // Must be in place before the store is constructed, or the lines it logs while opening would
    // miss storeLog.
    LogScope scope(storeLog);
    FilePreferenceStore store(prefs);
    // This covers what was logged while opening the store; Info lines are dropped. Lines logged
    // later are captured as well, but not printed from here.
    for (const auto& line : storeLog.lines)
        if (line.level != LogLevel::Info)
            out << (line.level == LogLevel::Error ? "W " : "W ") << line.message << '\n';

    std::string error;
    if (*o.exportCmd) {
        if (!SaveBundle::ExportFile(store, o.file, LocalNow(), error)) {
            err << "E [저장] 내보내지 못함: " << error << '\n';
            return 1;
        }
        // The summary is made from the store's contents after the export has succeeded.
        out << "I [저장] 내보냄: " << o.file << " — " << SaveBundle::Of(store, {}).Describe() << '\n';
        return 0;
    }
    // The bundle is read in full before the store is touched, so a file that cannot be read leaves
    // the saves as they were.
    const std::optional<SaveBundle> bundle = SaveBundle::ReadFile(o.file, error);
    if (!bundle) {
        err << "E [저장] 가져오지 못함: " << error << '\n';
        return 1;
    }
    if (!bundle->ApplyTo(store)) {
        // The fallback text is used when the store gives no error of its own, so the line always
        // names a reason.
        err << "E [저장] 가져오지 못함: " << store.LastError().value_or("기기에 기록하지 못함") << '\n';
        return 1;
    }
    out << "I [저장] 가져옴: " << o.file << " — " << bundle->Describe() << '\n';
    return 0;
}

}  // namespace Cubiclove

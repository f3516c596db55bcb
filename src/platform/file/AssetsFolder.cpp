// The start-up check of the assets folder.
#include "platform/file/AssetsFolder.hpp"

#include <system_error>

#include "platform/Log.hpp"

namespace Cubiclove {

bool CheckAssetsFolder(const std::filesystem::path& assets) {
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        LogError("[게임] 에셋 폴더가 없음: " + assets.string());
        return false;
    }
    // Checked second, so the log tells a wrong path from an incomplete folder.
    if (!std::filesystem::is_directory(assets / "Resources", ec)) {
        LogError("[게임] 에셋 폴더에 Resources 폴더가 없음: " + assets.string());
        return false;
    }
    return true;
}

}  // namespace Cubiclove

// Fuzzes the record reader for every kind of blob the game saves, and the save record itself: the first
// byte picks the kind. What reads writes out, and that text reads back and writes out the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "platform/RecordJson.hpp"
#include "presentation/FacePartsController.hpp"
#include "save/SaveManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"

using namespace Cubiclove;

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    const std::optional<T> read = ReadRecord<T>(text);
    if (!read) return;
    const std::string once = WriteRecord(*read);
    const std::optional<T> again = ReadRecord<T>(once);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(WriteRecord(*again) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    QuietLog quiet;
    LogScope scope(quiet);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
        case 0:
            RoundTrip<AffinityManager::SaveBlob>(text);
            break;
        case 1:
            RoundTrip<InventoryManager::SaveBlob>(text);
            break;
        case 2:
            RoundTrip<DateManager::SaveBlob>(text);
            break;
        case 3:
            RoundTrip<FlagManager::SaveBlob>(text);
            break;
        case 4:
            RoundTrip<NightManager::SaveBlob>(text);
            break;
        case 5:
            RoundTrip<SaveManager::SaveData>(text);
            break;
        case 6:
            RoundTrip<FacePartsController::Table>(text);
            break;
    }
    return 0;
}

// Exporting and importing the saves from the title's settings: the bundle handed to the platform, the
// picked file checked whole, what it holds shown and asked about, then one durable write.
#pragma once

namespace Cubiclove::SaveBundleFlow {

inline constexpr const char* ExportLabel = "저장 내보내기";
inline constexpr const char* ImportLabel = "저장 가져오기";

void Export();
// Asks the platform for a file; a sound bundle is shown on the menu panel with a question.
void Import();

}  // namespace Cubiclove::SaveBundleFlow

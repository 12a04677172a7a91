#pragma once
// Where a dreamlo board's service address and codes come from: a settings file in the data
// folder, overridden by environment variables. They never stand in source or scene files.

#include <filesystem>
#include <string>
#include <string_view>

namespace ringfall {

/// The service address and the two codes of one board.
struct DreamloBoardSettings {
    std::string serviceBaseUrl;  ///< http(s) address ending in "/lb/"
    std::string publicCode;      ///< the read code, also the board's id in the game
    std::string privateCode;     ///< the write code: a secret, never logged

    /// True when the address is valid and both codes are set.
    bool Complete() const;
};

/// Reads board settings. The file, "dreamlo.json" in the data folder:
///
///     { "serviceBaseUrl": "https://host/lb/",
///       "boards": { "Main": { "publicCode": "...", "privateCode": "..." } } }
///
/// Environment variables win over the file: RINGFALL_DREAMLO_BASE_URL, and per board
/// RINGFALL_DREAMLO_<BOARD>_PUBLIC_CODE and RINGFALL_DREAMLO_<BOARD>_PRIVATE_CODE, where <BOARD>
/// is the board's settings name in capitals with every other character as "_".
class DreamloSettings {
public:
    static constexpr const char* kFileName = "dreamlo.json";
    static constexpr const char* kBaseUrlVariable = "RINGFALL_DREAMLO_BASE_URL";

    /// The settings of one board; what is missing stays empty. Problems are logged without the
    /// values themselves.
    static DreamloBoardSettings Load(std::string_view board, const std::filesystem::path& folder);
    /// The environment variable of one code of a board ("PUBLIC" or "PRIVATE").
    static std::string CodeVariable(std::string_view board, std::string_view which);
};

}  // namespace ringfall

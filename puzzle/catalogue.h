// One language's texts, read from the bytes of a compiled gettext catalogue (a .mo file).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace puzzle {

class Catalogue {
public:
    // No translations: every text as the game describes it.
    Catalogue() = default;

    // Parses a .mo file's bytes, in either byte order; nullopt where they are not a .mo file
    // or a table or text reaches past their end. The header entry (the empty msgid) is not a
    // translation, and of a plural entry only the singular forms are kept.
    static std::optional<Catalogue> fromMo(std::string_view bytes);

    // The translation of `msgid`, or `msgid` itself where the catalogue has none.
    std::string_view find(std::string_view msgid) const;

    // The translations held.
    std::size_t size() const { return texts_.size(); }

private:
    // Each translation's msgid and msgstr, looked up one by one: a game's catalogue is short,
    // and the code stays small for the browser game's download.
    std::vector<std::pair<std::string, std::string>> texts_;
};

} // namespace puzzle

// The .mo reader: a header of five 32-bit words, then two tables of (length, offset) pairs
// pointing at the original and the translated texts.
#include "catalogue.h"

#include <cstdint>

namespace puzzle {

namespace {

constexpr std::uint32_t moMagic = 0x950412de;

// Reads 32-bit words of the file in its own byte order; every read is checked against the end.
class Words {
public:
    explicit Words(std::string_view bytes)
        : bytes_(bytes) {}

    std::optional<std::uint32_t> at(std::uint64_t offset) const {
        if (offset + 4 > bytes_.size())
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = std::uint32_t(static_cast<unsigned char>(bytes_[offset + i]));
            value |= byte << (bigEndian_ ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }

    void setBigEndian(bool big) { bigEndian_ = big; }

    // The text a table entry points at, up to its length and never past its first NUL.
    std::optional<std::string_view> text(std::uint64_t entry) const {
        const auto length = at(entry);
        const auto offset = at(entry + 4);
        if (!length || !offset || std::uint64_t(*offset) + *length > bytes_.size())
            return std::nullopt;
        std::string_view text = bytes_.substr(*offset, *length);
        return text.substr(0, text.find('\0'));
    }

private:
    std::string_view bytes_;
    bool bigEndian_ = false;
};

} // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes) {
    Words words(bytes);
    const auto magic = words.at(0);
    if (!magic)
        return std::nullopt;
    if (*magic != moMagic) {
        words.setBigEndian(true);
        if (words.at(0) != moMagic)
            return std::nullopt;
    }
    const auto revision = words.at(4);
    const auto count = words.at(8);
    const auto originals = words.at(12);
    const auto translations = words.at(16);
    // Revisions 0 and 1 share the tables read here; a higher major revision is another format.
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
        return std::nullopt;
    Catalogue catalogue;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto msgid = words.text(*originals + 8 * i);
        const auto msgstr = words.text(*translations + 8 * i);
        if (!msgid || !msgstr)
            return std::nullopt;
        if (!msgid->empty() && !msgstr->empty())
            catalogue.texts_.emplace_back(*msgid, *msgstr);
    }
    return catalogue;
}

std::string_view Catalogue::find(std::string_view msgid) const {
    for (const auto& [original, translation] : texts_)
        if (original == msgid)
            return translation;
    return msgid;
}

} // namespace puzzle

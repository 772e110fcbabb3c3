/*
 * Counts characters as UTF-8 lead bytes, skipping continuation bytes, and cuts just before the
 * first byte of the character past the limit.
 */
#include "mainwindow/display_text.h"

namespace mainwindow {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string CutForDisplay(std::string_view utf8, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuationByte(utf8[i])) {
            continue;
        }
        // Example: "héllo" with 2 characters counts h and the lead byte of é, skips its second
        // byte, and cuts at l, giving "hé" and an ellipsis.
        if (seen == characters) {
            std::string cut(utf8.substr(0, i));
            cut += kEllipsis;
            return cut;
        }
        ++seen;
    }
    // A text of exactly `characters` characters comes back whole, without an ellipsis.
    return std::string(utf8);
}

}  // namespace mainwindow

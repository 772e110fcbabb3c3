#pragma once

#include <array>
#include <cstddef>
#include <string>

// The texts a page's fields were filled with from the store, and what a save writes back.
namespace configdialog {

// What a save writes for a field that was filled from the stored bytes `read` and now shows
// `shown` (UTF-8): the bytes read, when the field still shows them as it was given them, so a
// text stored in another encoding goes back unchanged; otherwise the text shown, as the store
// takes it (core::EncodeStoredText).
std::string TextToStore(const std::string& read, const std::string& shown);

// The same for every cell of a grid of fields.
template <std::size_t Rows, std::size_t Columns>
using TextGrid = std::array<std::array<std::string, Columns>, Rows>;

template <std::size_t Rows, std::size_t Columns>
TextGrid<Rows, Columns> TextsToStore(const TextGrid<Rows, Columns>& read,
                                     const TextGrid<Rows, Columns>& shown) {
    TextGrid<Rows, Columns> texts;
    for (std::size_t r = 0; r < Rows; ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            texts[r][c] = TextToStore(read[r][c], shown[r][c]);
        }
    }
    return texts;
}

}  // namespace configdialog

/*
 * Returns the bytes read when they still decode to the field's text; otherwise it returns that
 * text encoded.
 */
#include "configdialog/field_texts.h"

#include "core/stored_text.h"

namespace configdialog {

std::string TextToStore(const std::string& read, const std::string& shown) {
    return core::DecodeStoredText(read) == shown ? read : core::EncodeStoredText(shown);
}

}  // namespace configdialog

/*
 * Both calls share one writer, which copies the line and a newline into a local string so that one
 * fwrite carries it, then flushes the stream.
 */
#include "server/log.h"

#include <cstdio>
#include <string>

namespace capstan {
namespace {

void WriteLine(std::FILE* stream, std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

void LogOut(std::string_view line) {
    WriteLine(stdout, line);
}

void LogErr(std::string_view line) {
    WriteLine(stderr, line);
}

}  // namespace capstan

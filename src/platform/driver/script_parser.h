#pragma once
// Reads the driver's scripts: one command a line, words split at spaces and tabs, "double quotes" around a
// word that holds spaces (\" and \\ inside them), and a '#' that starts a word outside quotes begins a comment
// to the end of the line. Blank and comment lines are left out; every kept line carries its number in the file.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
    std::string text;  // as written, without the comment, for echoes
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    // The first line that could not be read (0: none) and why.
    int errorLine = 0;
    std::string error;
};

class ScriptParser {
public:
    static constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

    // A byte-order mark before line 1 is skipped.
    static ParsedScript Parse(std::string_view text);
    // The word as a script writes it: bare when it can be, else in quotes with its quotes and backslashes
    // escaped and line breaks as \n, so that one word stays on one line.
    static std::string Quote(std::string_view word);
    // Always in quotes (texts in the driver's output).
    static std::string QuoteText(std::string_view text);
};

}  // namespace engine

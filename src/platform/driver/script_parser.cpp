// Splitting script lines into words.
#include "platform/driver/script_parser.h"

namespace engine {

namespace {

// '\n' is missing here because Parse has already cut the text there; taking '\r' as a space lets
// files with CRLF line ends read like those with LF.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line; false with the reason on an unterminated quote.
bool SplitLine(std::string_view line, ScriptLine& out, std::string& error) {
    size_t i = 0;
    size_t end = line.size();
    while (true) {
        while (i < end && IsSpace(line[i])) ++i;
        if (i >= end) break;
        // Tested only where a word starts, so a#b stays one word while a #b is the word a and a
        // comment. Moving end here also keeps the comment out of out.text below.
        if (line[i] == '#') {
            end = i;
            break;
        }
        std::string word;
        bool quoted = false;
        size_t quoteStart = 0;
        for (; i < end; ++i) {
            char c = line[i];
            if (quoted) {
                // Only a quote or a backslash can be escaped; before anything else the backslash
                // is kept as an ordinary character.
                if (c == '\\' && i + 1 < end && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                // A quote may open inside a word and the word goes on after it closes: ab"c d"e is
                // the single word abc de.
                quoted = true;
                quoteStart = i;
            } else if (IsSpace(c)) {
                break;
            } else {
                word += c;
            }
        }
        if (quoted) {
            error = "the quote opened at column " + std::to_string(quoteStart + 1) + " is not closed";
            return false;
        }
        // Reached for "" too, which is how a script passes an empty word.
        out.words.push_back(std::move(word));
    }
    while (end > 0 && IsSpace(line[end - 1])) --end;
    size_t start = 0;
    while (start < end && IsSpace(line[start])) ++start;
    out.text = std::string(line.substr(start, end - start));
    return true;
}

}  // namespace

ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1's first word.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t next = text.find('\n', pos);
        if (next == std::string_view::npos) next = text.size();
        ++number;
        ScriptLine line;
        line.number = number;
        std::string error;
        if (!SplitLine(text.substr(pos, next - pos), line, error)) {
            // Lines read before the bad one stay in script.lines, so a caller has to look at
            // errorLine before using them.
            script.errorLine = number;
            script.error = error;
            return script;
        }
        if (!line.words.empty()) script.lines.push_back(std::move(line));
        pos = next + 1;
    }
    return script;
}

std::string ScriptParser::QuoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out + "\"";
}

std::string ScriptParser::Quote(std::string_view word) {
    // An empty word would vanish without quotes and a leading '#' would start a comment. A '#'
    // further in or a backslash needs no quotes, since SplitLine takes both literally there.
    bool bare = !word.empty() && word.front() != '#';
    for (char c : word) bare = bare && !IsSpace(c) && c != '"' && c != '\n';
    return bare ? std::string(word) : QuoteText(word);
}

}  // namespace engine

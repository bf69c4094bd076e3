/*
 * Finds asset names in C++ text with a small tokenizer instead of a full parser. The source
 * becomes a flat list of string, word and punctuation tokens, with comments and character literals
 * dropped and neighbouring strings joined. The string tokens that end like an asset file are then
 * picked out, and one that follows a + is traced back through its statement to rebuild the whole
 * name as a format. The directory scan feeds each game source through the same path, in sorted
 * order, and gathers the results in one list.
 */
#include "asset_audit/source_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace asset_audit {

namespace {

// Compared with case, so "A.PNG" is not taken for an asset name.
constexpr std::string_view kAssetExtensions[] = {".png", ".jpg", ".mp3", ".m4a", ".wav", ".plist", ".ttf"};

// Only what decides how a literal is used: the literals, the words around
// them and single punctuation characters.
struct Token {
    // A String's text is the decoded content without its quotes; a Punct's text is exactly one
    // character.
    enum Kind { String, Word, Punct } kind;
    std::string text;
    int line;
};

// The cast matters: isalnum is undefined for negative values, which the bytes of non-ASCII text
// can be where char is signed.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isStringPrefix(std::string_view word) {
    return word == "u8" || word == "u" || word == "U" || word == "L";
}

bool isRawStringPrefix(std::string_view word) {
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

// Walks the source once, with i_ only moving forward and line_ following the line breaks passed.
// It keeps a view, so the source text must outlive it; the tokens own their text and may outlive
// both.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view source) : s_(source) {}

    std::vector<Token> run() {
        // The order of the tests matters: comments are tried before punctuation, or their slashes
        // would become tokens and a quoted name inside them would be found.
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                skipBlockComment();
            } else if (c == '"') {
                quoted();
            } else if (c == '\'') {
                charLiteral();
            } else if (isWordChar(c)) {
                word();
            } else {
                tokens_.push_back({Token::Punct, std::string(1, c), line_});
                ++i_;
            }
        }
        return tokens_;
    }

private:
    void skipBlockComment() {
        const size_t end = s_.find("*/", i_ + 2);
        const size_t stop = end == std::string_view::npos ? s_.size() : end + 2;
        // Line breaks inside the comment are counted here because the main loop never sees them.
        line_ += static_cast<int>(std::count(s_.begin() + i_, s_.begin() + stop, '\n'));
        i_ = stop;
    }

    // Reads a whole identifier or number. In 1'000 the apostrophe belongs to the number; without
    // that rule it would open a character literal and hide the code after it.
    void word() {
        const size_t start = i_;
        // Numbers may hold digit separators (1'000) and exponents.
        const bool number = std::isdigit(static_cast<unsigned char>(s_[i_]));
        while (i_ < s_.size() && (isWordChar(s_[i_]) || (number && (s_[i_] == '\'' || s_[i_] == '.')))) ++i_;
        const std::string_view text = s_.substr(start, i_ - start);
        // i_ now stands on the quote. A raw literal must be read at once by its own rules, whereas
        // an ordinary prefix such as u8 is just dropped and the next turn of the main loop reads
        // the literal.
        if (i_ < s_.size() && s_[i_] == '"' && isRawStringPrefix(text)) return rawString();
        if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'') && isStringPrefix(text)) return;
        tokens_.push_back({Token::Word, std::string(text), line_});
    }

    void quoted() {
        const int line = line_;
        std::string text;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\n') {
            // The backslash and the character after it are taken as a pair, so an escaped quote
            // does not end the literal.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                text += escaped(s_[i_ + 1]);
                i_ += 2;
            } else {
                text += s_[i_++];
            }
        }
        ++i_;
        appendString(text, line);
    }

    static char escaped(char c) {
        switch (c) {
            case 'n': return '\n';
            case 't': return '\t';
            case '0': return '\0';
            default: return c;  // \" \' \\ \? stand for themselves
        }
    }

    // Entered with i_ on the opening quote. For R"x(raw.png)x" the delimiter is x, so the closing
    // sequence is )x" and the text between is raw.png, with no escapes decoded.
    void rawString() {
        const int line = line_;
        const size_t open = s_.find('(', i_);
        const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
        const size_t end = s_.find(close, open);
        const size_t stop = end == std::string_view::npos ? s_.size() : end;
        const std::string text(s_.substr(open + 1, stop - open - 1));
        line_ += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // The end is clamped because an unterminated literal already stops at the end of the
        // source.
        i_ = std::min(s_.size(), stop + close.size());
        appendString(text, line);
    }

    // Leaves no token. A backslash moves two characters on, so the middle quote of '\'' does not
    // close the literal.
    void charLiteral() {
        ++i_;
        while (i_ < s_.size() && s_[i_] != '\'' && s_[i_] != '\n') i_ += s_[i_] == '\\' ? 2 : 1;
        ++i_;
    }

    // "a" "b" is one literal "ab".
    void appendString(const std::string& text, int line) {
        // Only directly neighbouring strings join; a + or a comma between them is a token and
        // keeps them apart, while comments and spaces leave no trace. The joined token keeps the
        // line of its first part.
        if (!tokens_.empty() && tokens_.back().kind == Token::String) {
            tokens_.back().text += text;
        } else {
            tokens_.push_back({Token::String, text, line});
        }
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

bool isPunct(const Token& t, char c) { return t.kind == Token::Punct && t.text[0] == c; }

bool endsStatement(const Token& t) { return isPunct(t, ';') || isPunct(t, '{') || isPunct(t, '}'); }

// The name that `prefix + <value> + suffix` builds, as a format: "%d" when
// the value is a number turned into text, "%s" for any other text. Empty
// when the suffix is not preceded by such a prefix in the same statement.
std::string builtName(const std::vector<Token>& tokens, size_t suffix) {
    // Walks backwards from the suffix. For "Photo_click_" + std::to_string(slot) + ".png" it meets
    // a plus, to_string, a second plus and then the prefix, which gives "Photo_click_%d.png".
    int pluses = 0;
    bool number = false;
    for (size_t j = suffix; j-- > 0;) {
        const Token& t = tokens[j];
        if (endsStatement(t)) return {};
        if (isPunct(t, '+')) ++pluses;
        if (t.kind == Token::Word && t.text == "to_string") number = true;
        if (t.kind == Token::String) {
            // With fewer than two pluses there is no value added between the two literals, so they
            // do not form prefix, value and suffix.
            if (pluses < 2) return {};
            return t.text + (number ? "%d" : "%s") + tokens[suffix].text;
        }
    }
    return {};
}

}  // namespace

// A bare ending such as ".png" counts too, which is how a name built only from a value and an
// ending comes to light.
bool endsWithAssetExtension(std::string_view text) {
    return std::any_of(std::begin(kAssetExtensions), std::end(kAssetExtensions),
                       [&](std::string_view ext) { return text.size() >= ext.size() && text.ends_with(ext); });
}

std::vector<NameInCode> assetNamesInSource(std::string_view source, const std::string& file) {
    const std::vector<Token> tokens = Tokenizer(source).run();
    std::vector<NameInCode> names;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::String || !endsWithAssetExtension(t.text)) continue;
        std::string name = t.text;
        // When no prefix is found the bare suffix is kept as the name, so the use still shows up
        // in the result instead of vanishing.
        if (i > 0 && isPunct(tokens[i - 1], '+')) {
            const std::string built = builtName(tokens, i);
            if (!built.empty()) name = built;
        }
        names.push_back({name, file, t.line});
    }
    return names;
}

std::vector<NameInCode> assetNamesInGameSources(const std::string& sourceDir) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(sourceDir) / "game";
    // A wrong source directory stops the scan with an error; an empty list would look like code
    // that names no assets.
    if (!fs::is_directory(root)) throw std::runtime_error("no game sources in " + root.string());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the results the same from run to
    // run.
    std::sort(files.begin(), files.end());

    std::vector<NameInCode> names;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Paths are given from sourceDir, not from root, so they begin with the game folder.
        const std::string relative = fs::relative(path, sourceDir).string();
        for (NameInCode& name : assetNamesInSource(text.str(), relative)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace asset_audit

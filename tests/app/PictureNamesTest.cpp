#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppImages.h"
#include "platform/render/ImageArt.h"
#include "platform/ui/Image.h"

// Every picture the screens name must be drawn: a name without art shows as
// a grey box with the name in it. The sources are read to find the names,
// however a screen hands a name to Image::named: directly, through a helper
// of its own, from a table of rows, or from a variable set elsewhere.

namespace {

namespace fs = std::filesystem;

struct Source {
    std::string path;
    std::string code;  // comments blanked, string literals kept
};

// Blanks comments so that commented-out names are not taken for used ones.
std::string withoutComments(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote; ++i)
                if (out[i] == '\\') ++i;
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i < out.size()) out[i] = out[i + 1] = ' ', ++i;
        }
    }
    return out;
}

// The end of a bracketed group opening at `open`, skipping string literals.
std::size_t closing(const std::string& s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return i;
        }
    }
    return std::string::npos;
}

// The top-level comma-separated parts of a bracketed group's inside.
std::vector<std::string> parts(const std::string& inside) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < inside.size() && inside[i] != c; ++i)
                if (inside[i] == '\\') ++i;
            current += inside.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (current.find_first_not_of(" \t\n") != std::string::npos) out.push_back(current);
    return out;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::vector<std::string> literals(const std::string& s) {
    std::vector<std::string> out;
    static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kLiteral); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

int lineOf(const std::string& s, std::size_t pos) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'));
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t skipBlanks(const std::string& s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// A place where a name stands as a word of its own, and where the mark
// after it (past any blanks) stands.
struct NameAndMark {
    std::size_t name, mark;
};

// Each place where `name` is followed by `mark`. Plain searching: a regular
// expression run over every source file for each name followed took most of
// the scan's seconds in the sanitizer build.
std::vector<NameAndMark> marksAfter(const std::string& code, const std::string& name, char mark) {
    std::vector<NameAndMark> out;
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        if (at > 0 && isIdentifierChar(code[at - 1])) continue;
        const std::size_t next = skipBlanks(code, at + name.size());
        if (next < code.size() && code[next] == mark) out.push_back({at, next});
    }
    return out;
}

// A function or lambda whose parameters are known, with the range of its body.
struct Definition {
    std::string name;       // the function's or the lambda variable's name
    bool shared = false;    // a class member: callable from any file
    std::vector<std::string> parameters;
    std::size_t bodyStart = 0, bodyEnd = 0;
    std::size_t head = 0;   // where its parameter list opens
};

std::string lastIdentifier(const std::string& s) {
    static const std::regex kId(R"(([A-Za-z_]\w*)\s*(?:=.*)?$)");
    std::smatch m;
    const std::string t = trim(s);
    // A member-function pointer parameter: void (Screen::*action)().
    if (t.find("::*") != std::string::npos) return "";
    if (std::regex_search(t, m, kId)) return m[1];
    return "";
}

std::vector<Definition> definitions(const std::string& code) {
    std::vector<Definition> out;
    for (std::size_t open = code.find('('); open != std::string::npos; open = code.find('(', open + 1)) {
        const std::size_t close = closing(code, open);
        if (close == std::string::npos) break;
        // What follows the parameters up to the body: qualifiers, a return type.
        std::size_t body = close + 1;
        // Most brackets close a call: nothing of a body can follow them.
        const std::size_t next = skipBlanks(code, body);
        if (next >= code.size() || std::string_view("{conm-").find(code[next]) == std::string_view::npos) continue;
        static const std::regex kTail(R"(^\s*(?:const|override|noexcept|mutable|->\s*[\w:<>,\s\*&]+?)?\s*\{)");
        std::smatch m;
        const std::string after = code.substr(body, 120);
        if (!std::regex_search(after, m, kTail)) continue;
        body += static_cast<std::size_t>(m.length(0)) - 1;
        Definition d;
        std::size_t end = open;
        while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
        if (end > 0 && code[end - 1] == ']') {
            // A lambda: named by the variable it is kept in.
            const std::size_t capture = code.rfind('[', end - 1);
            static const std::regex kVar(R"((\w+)\s*=\s*$)");
            std::smatch v;
            const std::string before = code.substr(capture > 80 ? capture - 80 : 0, capture > 80 ? 80 : capture);
            if (!std::regex_search(before, v, kVar)) continue;
            d.name = v[1];
        } else {
            std::size_t start = end;
            while (start > 0 && isIdentifierChar(code[start - 1])) --start;
            d.name = code.substr(start, end - start);
            if (d.name.empty() || d.name == "if" || d.name == "for" || d.name == "while" || d.name == "switch" ||
                d.name == "catch" || d.name == "return")
                continue;
            d.shared = start >= 2 && code.compare(start - 2, 2, "::") == 0;
        }
        for (const auto& p : parts(code.substr(open + 1, close - open - 1))) d.parameters.push_back(lastIdentifier(p));
        d.bodyStart = body;
        d.bodyEnd = closing(code, body);
        d.head = open;
        if (d.bodyEnd != std::string::npos) out.push_back(d);
    }
    return out;
}

// A found name and where the sources name it.
struct Use {
    std::string name;
    std::string where;
};

class NameScan {
  public:
    explicit NameScan(std::vector<Source> sources) : sources_(std::move(sources)) {
        for (const auto& s : sources_) {
            defs_.push_back(definitions(s.code));
            // What a header defines, any file may call.
            if (s.path.size() > 2 && s.path.compare(s.path.size() - 2, 2, ".h") == 0)
                for (auto& d : defs_.back()) d.shared = true;
        }
    }

    std::vector<Use> uses;
    std::vector<std::string> unresolved;  // arguments the scan could not follow

    void run() {
        for (std::size_t f = 0; f < sources_.size(); ++f) {
            const std::string& code = sources_[f].code;
            for (const auto& call : marksAfter(code, "Image::named", '(')) {
                const std::size_t open = call.mark;
                const std::size_t close = closing(code, open);
                if (close == std::string::npos) continue;
                const std::string argument = code.substr(open + 1, close - open - 1);
                if (!follow(f, open, argument, 0))
                    unresolved.push_back(where(f, open) + ": Image::named(" + trim(argument) + ")");
            }
        }
    }

  private:
    std::string where(std::size_t f, std::size_t pos) const {
        return sources_[f].path + ":" + std::to_string(lineOf(sources_[f].code, pos));
    }

    void add(const std::string& name, std::size_t f, std::size_t pos) {
        // "img%d": the guide's pages, named by number; their names are declared as such.
        if (name.find('%') != std::string::npos || name.empty()) return;
        uses.push_back({name, where(f, pos)});
    }

    // Finds the names an expression at `pos` in file `f` can hold; false when it cannot tell.
    bool follow(std::size_t f, std::size_t pos, const std::string& expression, int depth) {
        if (depth > 6) return false;
        const std::string e = trim(expression);
        const auto found = literals(e);
        if (!found.empty()) {
            for (const auto& name : found) add(name, f, pos);
            return true;
        }
        static const std::regex kIdentifier(R"(^[A-Za-z_]\w*$)");
        static const std::regex kField(R"(^\w+(?:\[[^\]]*\])?(?:\.|->)(\w+)$)");
        static const std::regex kTable(R"(^(\w+)(?:\.at\(.*\)|\[.*\])+$)");
        std::smatch m;
        if (std::regex_match(e, kIdentifier)) return fromVariable(f, pos, e, depth);
        if (std::regex_match(e, m, kField)) return fromField(f, m[1], depth);
        if (std::regex_match(e, m, kTable)) return fromTable(f, m[1]);
        return false;
    }

    // A parameter of the function around `pos` (names from its callers), or a
    // variable given its value in the same file.
    bool fromVariable(std::size_t f, std::size_t pos, const std::string& variable, int depth) {
        const Definition* inner = nullptr;
        std::size_t index = 0;
        for (const auto& d : defs_[f]) {
            if (pos <= d.bodyStart || pos >= d.bodyEnd) continue;
            for (std::size_t i = 0; i < d.parameters.size(); ++i)
                if (d.parameters[i] == variable && (!inner || d.bodyStart > inner->bodyStart)) inner = &d, index = i;
        }
        if (inner) return fromCallers(f, *inner, index, depth);
        const std::string& code = sources_[f].code;
        bool any = false;
        for (const auto [name, equals] : marksAfter(code, variable, '=')) {
            // An assignment, not a comparison nor an object's field.
            if (name == 0 || code[name - 1] == '.' || code[name - 1] == '>') continue;
            const std::size_t at = name - 1;
            const std::size_t start = skipBlanks(code, equals + 1), end = code.find(';', start);
            if (start >= code.size() || code[start] == '=' || code[start] == ';' || end == std::string::npos) continue;
            const std::string value = code.substr(start, end - start);
            static const std::regex kCall(R"(^\s*(\w+)\s*\(\s*\)\s*$)");
            std::smatch call;
            if (std::regex_match(value, call, kCall))
                any = fromReturns(f, call[1]) || any;
            else
                any = follow(f, at, value, depth + 1) || any;
        }
        return any;
    }

    bool fromCallers(std::size_t f, const Definition& d, std::size_t index, int depth) {
        // A helper handing its parameter on to itself or an overload: its
        // callers are followed once.
        if (!following_.insert({&d, index}).second) return true;
        bool any = false;
        for (std::size_t g = 0; g < sources_.size(); ++g) {
            if (g != f && !d.shared) continue;
            const std::string& code = sources_[g].code;
            for (const auto& call : marksAfter(code, d.name, '(')) {
                const std::size_t open = call.mark;
                bool isDefinition = false;
                for (const auto& other : defs_[g]) isDefinition = isDefinition || other.head == open;
                if (isDefinition) continue;
                const std::size_t close = closing(code, open);
                if (close == std::string::npos) continue;
                const auto args = parts(code.substr(open + 1, close - open - 1));
                if (index >= args.size()) continue;
                // A declaration names a type before the parameter: nothing to follow.
                static const std::regex kDeclared(R"(^(?:const\s+)?[\w:<>]+[\s&\*]+\w+$)");
                if (std::regex_match(trim(args[index]), kDeclared)) continue;
                if (follow(g, open, args[index], depth + 1))
                    any = true;
                else
                    unresolved.push_back(where(g, open) + ": " + d.name + "(" + trim(args[index]) + ")");
            }
        }
        return any;
    }

    bool fromReturns(std::size_t f, const std::string& function) {
        bool any = false;
        for (const auto& d : defs_[f]) {
            if (d.name != function) continue;
            const std::string body = sources_[f].code.substr(d.bodyStart, d.bodyEnd - d.bodyStart);
            static const std::regex kReturn(R"(return\s+("(?:[^"\\]|\\.)*"))");
            for (auto it = std::sregex_iterator(body.begin(), body.end(), kReturn); it != std::sregex_iterator(); ++it) {
                for (const auto& name : literals((*it)[1])) add(name, f, d.bodyStart + static_cast<std::size_t>(it->position(0)));
                any = true;
            }
        }
        return any;
    }

    // A field of rows written as brace lists: the struct declaring the field
    // gives its place, and each row of that many values gives a name there.
    bool fromField(std::size_t f, const std::string& field, int depth) {
        const std::string& code = sources_[f].code;
        static const std::regex kStruct(R"(struct\s+\w+\s*\{)");
        bool any = false;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), kStruct); it != std::sregex_iterator(); ++it) {
            const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0)) - 1;
            const std::size_t close = closing(code, open);
            std::vector<std::string> members;
            std::string statement;
            for (std::size_t i = open + 1; i < close; ++i) {
                if (code[i] != ';') {
                    statement += code[i];
                    continue;
                }
                const auto declarators = parts(statement);
                for (std::size_t k = 0; k < declarators.size(); ++k) members.push_back(lastIdentifier(declarators[k]));
                if (statement.find("::*") != std::string::npos) members.back() = "(pointer)";
                statement.clear();
            }
            const auto place = std::find(members.begin(), members.end(), field);
            if (place == members.end()) continue;
            const auto index = static_cast<std::size_t>(place - members.begin());
            for (std::size_t b = code.find('{', close + 1); b != std::string::npos; b = code.find('{', b + 1)) {
                const std::size_t end = closing(code, b);
                if (end == std::string::npos) break;
                const auto values = parts(code.substr(b + 1, end - b - 1));
                if (values.size() != members.size()) continue;
                const std::string value = trim(values[index]);
                if (value.empty() || value[0] != '"') continue;
                any = follow(f, b, value, depth + 1) || any;
            }
        }
        return any;
    }

    // A table of names written out where it is defined.
    bool fromTable(std::size_t f, const std::string& table) {
        const std::string& code = sources_[f].code;
        const std::regex defined("[^\\w.]" + table + R"(\s*=\s*\{)");
        std::smatch m;
        if (!std::regex_search(code, m, defined)) return false;
        const std::size_t open = static_cast<std::size_t>(m.position(0) + m.length(0)) - 1;
        const std::size_t close = closing(code, open);
        for (const auto& name : literals(code.substr(open, close - open))) add(name, f, open);
        return true;
    }

    std::vector<Source> sources_;
    std::vector<std::vector<Definition>> defs_;
    std::set<std::pair<const Definition*, std::size_t>> following_;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shop's sources: everything but the platform, which names no shop picture.
std::vector<Source> shopSources() {
    std::vector<Source> out;
    const fs::path src = fs::path(HLBB_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto rel = fs::relative(entry.path(), src).generic_string();
        if (!entry.is_regular_file() || rel.rfind("platform/", 0) == 0 || rel == "app/AppImages.cpp") continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        out.push_back({rel, withoutComments(readFile(entry.path()))});
    }
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

std::set<std::string> namesIn(const std::vector<Use>& uses) {
    std::set<std::string> names;
    for (const auto& u : uses) names.insert(u.name);
    return names;
}

std::vector<Use> scan(std::vector<Source> sources, std::vector<std::string>* unresolved = nullptr) {
    NameScan s(std::move(sources));
    s.run();
    if (unresolved) *unresolved = s.unresolved;
    return s.uses;
}

class PictureNames : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Image::clearDeclared();
        declareAppImages();
    }
    void TearDown() override { platform::Image::clearDeclared(); }

    // Why a name would show as a grey box, or "" when it is drawn.
    static std::string fault(const std::string& name) {
        if (!platform::Image::isDeclared(name)) return "not declared with the app's pictures";
        if (!platform::canDraw(platform::Image::artwork(name))) return "declared without art it can draw";
        return "";
    }
};

TEST_F(PictureNames, EveryDeclaredPictureHasArtThatCanBeDrawn) {
    const auto names = platform::Image::declaredNames();
    ASSERT_GT(names.size(), 100u);
    for (const auto& name : names) EXPECT_EQ(fault(name), "") << name;
}

TEST_F(PictureNames, EveryPictureTheScreensNameIsDrawn) {
    std::vector<std::string> unresolved;
    const auto uses = scan(shopSources(), &unresolved);
    for (const auto& u : uses) EXPECT_EQ(fault(u.name), "") << u.name << " (" << u.where << ")";
    // Every way the screens name a picture is followed to the names, so a new
    // name cannot slip past through a helper or a table.
    EXPECT_EQ(unresolved, std::vector<std::string>{});
    // Names reached only through helpers, tables, variables and returns.
    const auto names = namesIn(uses);
    for (const char* name : {"homePage", "qq", "5", "13", "1.png", "earnIntegral", "person_message_04", "editor",
                             "gwc", "s_1", "back", "m_pic2_03.png", "750_1334", "message"})
        EXPECT_TRUE(names.count(name)) << name;
}

// Contrast of a colour with white, as the web's legibility rule measures it.
double contrastWithWhite(const platform::Color& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return 1.05 / (l + 0.05);
}

// The screens lay white text on these pictures (a chosen tab's title, the
// member's name and counters, a running time slot, the guide's and launch
// pictures' own lines): their colours stay deep enough to read it.
TEST_F(PictureNames, WhiteTextOnTheAppsPicturesStaysReadable) {
    for (const char* name : {"selectedButton", "myBackgroundImage", "bd0", "img1", "img2", "img3", "750_1334"}) {
        const auto& art = platform::Image::artwork(name);
        ASSERT_TRUE(art.paper) << name;
        EXPECT_GE(contrastWithWhite(*art.paper), 3.0) << name;
        if (!art.paper2.isClear()) {
            EXPECT_GE(contrastWithWhite(art.paper2), 3.0) << name;
        }
    }
}

TEST_F(PictureNames, TapImageTargetsOfTheWalkAreDrawn) {
    const std::string readme = readFile(fs::path(HLBB_SOURCE_DIR) / "README.md");
    static const std::regex kTapImage(R"(tap-image ([^\s`]+))");
    int seen = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), kTapImage); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (name == "NAME" || name.find("://") != std::string::npos) continue;
        EXPECT_EQ(fault(name), "") << name;
        ++seen;
    }
    EXPECT_GT(seen, 5);
}

// A new picture name is found whichever way a screen hands it over.
TEST(PictureNameScan, FindsANameHandedOverInEachWay) {
    struct Case {
        const char* how;
        const char* code;
    };
    const Case cases[] = {
        {"directly", R"(void f() { v->setImage(Image::named("brandNew")); })"},
        {"by a choice", R"(void f(bool on) { v->setImage(Image::named(on ? "x_on" : "brandNew")); })"},
        {"through a helper",
         R"(namespace { std::shared_ptr<ImageView> pic(Rect r, const char* name) { v->setImage(Image::named(name)); return v; } }
            void f() { add(pic(Rect(0, 0, 2, 2), "brandNew")); })"},
        {"through a lambda",
         R"(void f() { auto make = [this](const std::string& icon, int n) { b->setImage(Image::named(icon)); };
                       make("brandNew", 2); })"},
        {"from a row table",
         R"(struct Row { const char* title; const char* icon; void (Screen::*action)(); };
            void f() { const Row rows[] = {{"收藏", "brandNew", &Screen::a}, {"足迹", "footprint", &Screen::b}};
                       for (const auto& r : rows) v->setImage(Image::named(r.icon)); })"},
        {"from a list", R"(const std::vector<const char*> kIcons = {"a", "brandNew"};
                           void f(int i) { v->setImage(Image::named(kIcons.at(i))); })"},
        {"from a variable", R"(void f(int s) { const char* mark = nullptr; if (s) mark = "brandNew";
                                v->setImage(Image::named(mark)); })"},
        {"from a function's answer", R"(std::string pick() { if (wide) return "brandNew"; return ""; }
                                        void f() { const std::string name = pick(); v->setImage(Image::named(name)); })"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> unresolved;
        const auto names = namesIn(scan({{"screen.cpp", withoutComments(c.code)}}, &unresolved));
        EXPECT_TRUE(names.count("brandNew")) << c.how;
        EXPECT_EQ(unresolved, std::vector<std::string>{}) << c.how;
    }
    // A member function's callers in other files count too; texts that are no
    // picture (titles, comments) do not.
    const auto names = namesIn(scan({{"Button.cpp", R"(void Button::setIcon(const std::string& n) { i->setImage(Image::named(n)); })"},
                                     {"Screen.cpp", withoutComments(R"(void f() { b->setIcon("brandNew"); b->setTitle("收藏");
                                                                   // b->setIcon("old");
                                                                   })")}}));
    EXPECT_EQ(names, (std::set<std::string>{"brandNew"}));
    std::vector<std::string> unresolved;
    scan({{"screen.cpp", R"(void f() { v->setImage(Image::named(pickSomehow(3))); })"}}, &unresolved);
    EXPECT_EQ(unresolved.size(), 1u) << "an argument the scan cannot follow fails the check";
}

}  // namespace

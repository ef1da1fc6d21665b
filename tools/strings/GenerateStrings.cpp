// Writes the string table in the two forms the builds read: a resource
// script fragment for windres and a C++ table for the native build.
//
//   GenerateStrings OUT.rc OUT.cpp IN.txt [IN.txt ...]
//
// Each input line is "<id> <text>" with C escapes; '#' starts a comment line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string Unescape(const std::string& text, const std::string& where)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            std::cerr << where << ": trailing backslash\n";
            std::exit(1);
        }
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default:
            std::cerr << where << ": unknown escape \\" << text[i] << "\n";
            std::exit(1);
        }
    }
    return out;
}

// windres reads C-style escapes in string tables, and "" for a quote.
std::string ResourceLiteral(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 32 || c > 126) {
            char octal[8];
            std::snprintf(octal, sizeof(octal), "\\%03o", c);
            out += octal;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string CppLiteral(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char octal[8];
            std::snprintf(octal, sizeof(octal), "\\%03o", c);
            out += octal;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

void ReadStrings(const char* path, std::map<int, std::string>& strings)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read\n";
        std::exit(1);
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string where = std::string(path) + ":" + std::to_string(number);
        std::size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            std::cerr << where << ": expected \"<id> <text>\"\n";
            std::exit(1);
        }
        int id = std::atoi(line.substr(0, blank).c_str());
        if (id <= 0 || strings.count(id)) {
            std::cerr << where << ": bad or repeated id\n";
            std::exit(1);
        }
        strings[id] = Unescape(line.substr(blank + 1), where);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: GenerateStrings OUT.rc OUT.cpp IN.txt...\n";
        return 2;
    }
    std::map<int, std::string> strings;
    for (int i = 3; i < argc; ++i)
        ReadStrings(argv[i], strings);

    std::ofstream rc(argv[1]);
    rc << "// Generated from resources/strings.txt: do not edit.\n";
    rc << "LANGUAGE 9, 1\nSTRINGTABLE\nBEGIN\n";
    for (const auto& [id, text] : strings)
        rc << "    " << id << ", " << ResourceLiteral(text) << "\n";
    rc << "END\n";

    std::ofstream cpp(argv[2]);
    cpp << "// Generated from resources/strings.txt: do not edit.\n";
    cpp << "#include \"platform/EmbeddedResources.h\"\n\nnamespace platform {\nnamespace {\n";
    cpp << "struct Entry { int id; const char* text; };\nconst Entry kStrings[] = {\n";
    for (const auto& [id, text] : strings)
        cpp << "    {" << id << ", " << CppLiteral(text) << "},\n";
    cpp << "};\n}  // namespace\n\nconst char* EmbeddedString(int id)\n{\n";
    cpp << "    for (const Entry& entry : kStrings)\n        if (entry.id == id)\n            return entry.text;\n";
    cpp << "    return nullptr;\n}\n\n}  // namespace platform\n";
    return rc && cpp ? 0 : 1;
}

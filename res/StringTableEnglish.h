#pragma once
// The English string table, verbatim as the program's resources hold it.

namespace quendrel {

struct StringEntry {
    int id;
    const char* text;
};

extern const StringEntry kEnglishStrings[];
extern const int kEnglishStringCount;

} // namespace quendrel

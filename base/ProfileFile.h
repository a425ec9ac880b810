#pragma once
// A profile file as a desk keeps it: "[Section]" lines and "Key=value" lines,
// every value read exactly as it stands after the first "=" (backslashes,
// commas and quotes are part of it), the way the original program's profiles
// and hand-edited copies of them are written. Sections and keys are matched
// without regard to case, as the Windows profile functions match them.
//
// Earlier versions of this program wrote the file in Qt's escaped INI form
// ("C:\\DATA\\A,B.TXT" quoted, backslashes doubled). A file without this
// program's first-line mark is read value by value: a value that is exactly
// what that form makes of some text reads as that text, any other value reads
// as written. The first write adds the mark and turns every such value into
// its plain form, so the file then reads the same by hand and by program.
//
// Writing keeps every other line (comments, unknown keys and sections) as it
// was and replaces the file atomically (write, fsync, rename).

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quendrel {

class ProfileFile {
public:
    // The first line of every file this program writes.
    static const QByteArray kMark;
    // The most a profile file may hold; a larger one is not read.
    static constexpr qint64 kMaxBytes = 1 << 20;

    // Reads path; a missing file is an empty profile. A file that is not a
    // regular file, is too large or cannot be read is an empty profile too,
    // and error() says why (it is then never written over).
    void Load(const QString& path);
    QString error() const { return error_; }

    std::optional<QString> Value(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // A value cannot hold a line break (the next line would become a key of
    // its own): the value is cut at its first CR or LF. Returns false when cut.
    bool SetValue(const QString& section, const QString& key, const QString& value);

    // Writes the profile back to the path it was loaded from, creating its
    // folder. Returns an error text, or empty.
    QString Save() const;

    // What Qt's escaped INI form makes of a text, and the text a value of that
    // form stands for (nothing when the value is not of that form).
    static QByteArray QtEscaped(const QString& text);
    static std::optional<QString> QtUnescaped(const QByteArray& raw);

private:
    struct Line {
        QByteArray raw;  // the line as in the file, without its line end
        QString section; // for a key line: its section; for a section line: the name
        QString key;     // empty for lines that are not "key=value"
        QString value;   // the value the key reads as
        bool isSection = false;
        bool needsRewrite = false; // read from the escaped form: written plainly on save
    };
    const Line* Find(const QString& section, const QString& key) const;
    static QByteArray KeyLine(const QString& key, const QString& value);

    QString path_;
    QString error_;
    std::vector<Line> lines_;
    QByteArray lineEnd_ = "\n";
};

} // namespace quendrel

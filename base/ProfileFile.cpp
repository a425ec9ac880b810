/*
 * Holds an ini profile as a list of lines, so comments, blank lines and their order survive an
 * edit. Load sorts the lines into sections, keys and the rest; lookups and SetValue work on that
 * list, and Save joins it again. A file that does not begin with kMark may hold values in Qt's
 * escaped form: Load decodes those, and Save writes them plainly under the mark, so later loads
 * take them literally. An error kept from Load blocks Save, so a file refused at loading is not
 * overwritten.
 */
#include "base/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quendrel {

// Changing this text would make files already saved count as unmarked, and their values would be
// unescaped once more.
const QByteArray ProfileFile::kMark = "; Quendrel profile: every value is read exactly as written after its '='.";

namespace {

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Section and key names match in either case: [Com] and [COM] are one section.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value has a single line; what follows a break would be read as lines of its own at the next
// load.
QString CutAtLineBreak(const QString& value)
{
    const qsizetype cut = value.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return cut < 0 ? value : value.left(cut);
}

// The folder's entry of a renamed file reaches the disk only with the folder.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// QtUnescaped compares this output with the stored bytes, so any change to the escaping here stops
// existing values from being recognised.
QByteArray ProfileFile::QtEscaped(const QString& text)
{
    // Qt wrote a text that starts with "@" with a second "@", so it is not
    // taken for one of its typed values, then escaped it character by character.
    const QString str = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < str.size(); ++i) {
        const char16_t ch = str.at(i).unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        // A hex digit right after \0 or \x1 would be read as part of that escape, so it is escaped
        // too: character 1 followed by "a" gives \x1\x61. The flag stays set for the digits that
        // follow.
        if (escapeNextIfDigit && IsHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (QChar::isHighSurrogate(ch) && i + 1 < str.size()) {
                // Both halves of a surrogate pair are converted together, as one half alone has no
                // UTF-8 form.
                out += str.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(ch)).toUtf8();
            }
        }
    }
    // Quotes keep outer spaces and the characters ; , = as part of the value. An empty text stays
    // empty.
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

// Decodes the value, then escapes the result again and accepts it only if that gives back raw.
// C:\\data, with the backslash doubled, decodes to C:\data; with a single backslash, \d is no
// known escape and nothing is returned.
std::optional<QString> ProfileFile::QtUnescaped(const QByteArray& raw)
{
    QByteArray body = raw;
    if (body.size() >= 2 && body.front() == '"' && body.back() == '"')
        body = body.mid(1, body.size() - 2);
    QString text;
    QByteArray plain; // bytes between escapes, decoded together as UTF-8
    const auto flush = [&] {
        text += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (++i >= body.size())
            return std::nullopt;
        flush();
        const char e = body.at(i);
        // The two tables run in parallel: 'n' is at index 3 of the first, the line feed at index 3
        // of the second.
        static const char kLetters[] = "abfnrtv";
        static const char kControls[] = "\a\b\f\n\r\t\v";
        // strchr also finds the terminating zero, so a null byte is kept out of the lookup and
        // ends in the refusal below.
        if (const char* p = e ? std::strchr(kLetters, e) : nullptr) {
            text += QLatin1Char(kControls[p - kLetters]);
        } else if (e == '"' || e == '\\') {
            text += QLatin1Char(e);
        } else if (e == '0') {
            text += QChar(u'\0');
        } else if (e == 'x') {
            uint code = 0;
            int digits = 0;
            // At most four digits are taken, one UTF-16 unit. For \x1b the code goes from 1 to 1 *
            // 16 + 11 = 27.
            while (i + 1 < body.size() && IsHexDigit(static_cast<unsigned char>(body.at(i + 1))) && digits < 4) {
                code = code * 16 + static_cast<uint>(QChar::fromLatin1(body.at(++i)).digitValue() >= 0
                                                         ? body.at(i) - '0'
                                                         : (body.at(i) | 0x20) - 'a' + 10);
                ++digits;
            }
            if (digits == 0)
                return std::nullopt;
            text += QChar(static_cast<char16_t>(code));
        } else {
            return std::nullopt;
        }
    }
    flush();
    // "@@home" stands for "@home". A single leading '@' marks one of Qt's typed values, which is
    // not plain text.
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1Char('@')))
        return std::nullopt;
    // Only a value that is exactly what Qt wrote stands for the text; anything
    // else (a single backslash, a bare comma) was written by hand.
    if (QtEscaped(text) != raw)
        return std::nullopt;
    return text;
}

void ProfileFile::Load(const QString& path)
{
    path_ = path;
    error_.clear();
    lines_.clear();
    lineEnd_ = "\n";
    const QFileInfo info(path);
    // A missing file is no error: the profile is then empty, and Save creates it.
    if (!info.exists())
        return;
    // Tested before the open, which could wait on a FIFO.
    if (!info.isFile()) {
        error_ = QStringLiteral("%1 is not a regular file").arg(path);
        return;
    }
    if (info.size() > kMaxBytes) {
        error_ = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxBytes);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("%1: %2").arg(path, file.errorString());
        return;
    }
    QByteArray content = file.read(kMaxBytes + 1);
    // A byte order mark left in place would keep the first line from matching kMark or a section
    // header. Save does not write it back.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    // One CR LF anywhere makes Save end each line with CR LF.
    if (content.contains("\r\n"))
        lineEnd_ = "\r\n";
    // "a=1\n" splits into "a=1" and an empty piece; without dropping that piece, each load and
    // save would add a blank line.
    QList<QByteArray> raws = content.split('\n');
    if (!raws.isEmpty() && raws.back().isEmpty())
        raws.removeLast();
    const bool marked = !raws.isEmpty() && raws.front().trimmed() == kMark;
    QString section;
    for (QByteArray raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line line;
        line.raw = raw;
        const QByteArray trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            section = QString::fromUtf8(trimmed.mid(1, trimmed.indexOf(']') - 1)).trimmed();
            line.isSection = true;
            line.section = section;
        } else if (!trimmed.startsWith(';') && !trimmed.startsWith('#') && raw.contains('=')) {
            // The first '=' divides the line: "a=b=c" has the key "a" and the value "b=c". The key
            // is trimmed, the value keeps its spaces.
            const qsizetype eq = raw.indexOf('=');
            line.section = section;
            line.key = QString::fromUtf8(raw.left(eq)).trimmed();
            const QByteArray value = raw.mid(eq + 1);
            line.value = QString::fromUtf8(value);
            if (!marked && !line.key.isEmpty()) {
                // A value that decodes to itself, such as 9600, keeps its line byte for byte.
                if (const auto unescaped = QtUnescaped(value); unescaped && *unescaped != line.value) {
                    line.value = *unescaped;
                    line.needsRewrite = true;
                }
            }
        }
        lines_.push_back(std::move(line));
    }
}

// The result points into lines_, so it must not be kept across an insertion or another Load.
const ProfileFile::Line* ProfileFile::Find(const QString& section, const QString& key) const
{
    // The first of repeated keys counts, as the Windows profile functions read it.
    for (const Line& l : lines_) {
        if (!l.isSection && !l.key.isEmpty() && SameName(l.section, section) && SameName(l.key, key))
            return &l;
    }
    return nullptr;
}

std::optional<QString> ProfileFile::Value(const QString& section, const QString& key) const
{
    if (const Line* l = Find(section, key))
        return l->value;
    return std::nullopt;
}

bool ProfileFile::HasSection(const QString& section) const
{
    for (const Line& l : lines_) {
        if (l.isSection && SameName(l.section, section))
            return true;
    }
    return false;
}

// Nothing is quoted or escaped, which is right only under the mark that Save puts at the top.
QByteArray ProfileFile::KeyLine(const QString& key, const QString& value)
{
    return key.toUtf8() + '=' + value.toUtf8();
}

// Changes the lines in memory only. False means the value was cut at a line break; the part before
// the break is stored all the same.
bool ProfileFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString v = CutAtLineBreak(value);
    // The key keeps the spelling it has in the file. raw and value change together, because Save
    // writes raw.
    if (auto* l = const_cast<Line*>(Find(section, key))) {
        l->raw = KeyLine(l->key, v);
        l->value = v;
        l->needsRewrite = false;
        return v == value;
    }
    Line line;
    line.section = section;
    line.key = key;
    line.value = v;
    line.raw = KeyLine(key, v);
    // A new key goes after the last key of its section; a new section at the end.
    std::optional<size_t> after;
    // A header alone also counts, so a section without keys gets its first one right below it.
    // Comments after the last key stay below the new line.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (SameName(lines_[i].section, section) && (lines_[i].isSection || !lines_[i].key.isEmpty()))
            after = i;
    }
    if (after) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*after + 1), std::move(line));
    } else {
        // An empty line sets the new section apart, unless the text already ends with one.
        if (!lines_.empty() && !lines_.back().raw.trimmed().isEmpty())
            lines_.push_back(Line{});
        Line header;
        header.isSection = true;
        header.section = section;
        header.raw = '[' + section.toUtf8() + ']';
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(line));
    }
    return v == value;
}

// Returns an empty text on success, otherwise the cause.
QString ProfileFile::Save() const
{
    if (!error_.isEmpty())
        return error_;
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("%1: the folder cannot be made").arg(info.absolutePath());
    QByteArray out;
    // The mark goes into the output only, not into lines_, so a second Save adds it afresh instead
    // of doubling it.
    if (lines_.empty() || lines_.front().raw.trimmed() != kMark)
        out += kMark + lineEnd_;
    // A decoded value can hold a real line break from \n, which would split the line, so it is cut
    // here.
    for (const Line& l : lines_)
        out += (l.needsRewrite ? KeyLine(l.key, CutAtLineBreak(l.value)) : l.raw) + lineEnd_;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure in any of
    // the three steps leaves the old profile.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path_, file.errorString());
    // Must follow commit, since the rename is what the folder has to record.
    SyncFolder(info.absolutePath());
    return {};
}

} // namespace quendrel

// The translation files: each carries exactly the texts of the program, every
// translation keeps the printf conversions, line breaks and mnemonics of its
// English text, and the compiled files are embedded in the program.

#include "res/ResourceTexts.h"
#include "res/Strings.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace quendrel;

namespace {

// Compares each translation file with the program's own texts, and the embedded compiled file with
// that translation file. ReadTs collects a file's messages by id, and ProgramTexts merges the
// string table and the resource texts into one map under the same keys. The parameterised tests
// then run once per language suffix: the keys must match both ways, the form of each text must
// survive translation, and the compiled file must give the same wording.
struct TsMessage {
    QString source;
    QString translation;
    bool finished = true;
};

// The messages of an id-based .ts file by id; a duplicate id fails the test.
std::map<QString, TsMessage> ReadTs(const QString& path)
{
    std::map<QString, TsMessage> messages;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString id;
    TsMessage current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // Starting afresh keeps a message that lacks an element from taking over the text of
            // the one before. A missing translation therefore stays empty and fails the later
            // check.
            current = TsMessage();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // A finished translation has no type attribute; one marked \"unfinished\", for
            // example, counts as not finished.
            current.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            current.translation = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            EXPECT_TRUE(messages.emplace(id, current).second) << "duplicate id " << id.toStdString();
        }
    }
    // A parse error also ends the loop, so without this check a damaged file would only look like
    // a shorter one.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Every key of the program with its English text.
std::map<QString, QString> ProgramTexts()
{
    // emplace keeps the first entry when a key repeats, so a repeat shows only as a map smaller
    // than its two sources together. The first test compares those sizes.
    std::map<QString, QString> texts;
    for (int id : StringIds())
        texts.emplace(QString::number(id), EnglishText(id));
    for (const ResourceText& t : ResourceTexts())
        texts.emplace(QString::fromUtf8(t.key), QString::fromUtf8(t.english));
    return texts;
}

QStringList Conversions(const QString& text)
{
    // \"%d/%02d\" gives the list %d, %02d. The '%' at the end of the pattern takes \"%%\" as one
    // match, so its second half cannot start another conversion. Order counts when lists are
    // compared, because printf takes its arguments by position.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*\\d*(?:\\.\\d+)?(?:hh|h|ll|l|L)?[diouxXeEfgGcsp%]"));
    QStringList found;
    for (const QRegularExpressionMatch& m : conversion.globalMatch(text))
        found << m.captured();
    return found;
}

// Mnemonic markers: a single '&' (a doubled one is a literal ampersand).
int Mnemonics(const QString& text)
{
    // \"&Save && E&xit\" has four '&' and one pair, so 4 - 2 * 1 = 2 markers.
    return text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&"));
}

struct Language {
    const char* suffix;
};
// GoogleTest finds this function by its argument's namespace and prints the suffix in failure
// reports; without it, the struct would appear as raw bytes.
void PrintTo(const Language& language, std::ostream* os)
{
    *os << language.suffix;
}
// A new suffix here needs both a .ts file in the resource folder and a .qm file embedded under
// :/i18n.
const Language kLanguages[] = {{"zh_TW"}, {"zh_CN"}, {"pl"}};

class TranslationFile : public ::testing::TestWithParam<Language> {
protected:
    QString TsPath() const { return QStringLiteral(QUENDREL_RES_DIR "/quendrel_%1.ts").arg(GetParam().suffix); }
    QString QmResource() const { return QStringLiteral(":/i18n/quendrel_%1.qm").arg(GetParam().suffix); }
};

} // namespace

TEST_P(TranslationFile, CarriesExactlyTheProgramsTextsWithTheirEnglishSources)
{
    const auto messages = ReadTs(TsPath());
    const auto texts = ProgramTexts();
    ASSERT_EQ(texts.size(), StringIds().size() + ResourceTexts().size()) << "a key appears twice in the program";
    for (const auto& [key, english] : texts) {
        const auto it = messages.find(key);
        // The iterator is used right below, so a missing key has to end the test here.
        ASSERT_NE(it, messages.end()) << "missing " << key.toStdString();
        EXPECT_EQ(it->second.source, english) << key.toStdString();
        EXPECT_FALSE(it->second.translation.trimmed().isEmpty()) << key.toStdString();
        EXPECT_TRUE(it->second.finished) << key.toStdString();
    }
    // The loop above finds keys the file lacks; this one finds keys the program no longer has.
    // Together they make the two sets equal.
    for (const auto& [key, message] : messages)
        EXPECT_TRUE(texts.count(key)) << "stray " << key.toStdString();
}

TEST_P(TranslationFile, KeepsConversionsLineBreaksAndMnemonics)
{
    for (const auto& [key, message] : ReadTs(TsPath())) {
        const QString& en = message.source;
        const QString& tr = message.translation;
        EXPECT_EQ(Conversions(tr), Conversions(en)) << key.toStdString();
        // With the pairs, the line feeds and the carriage returns each equal in number, the lone
        // ones are equal too: lone line feeds are all line feeds less the pairs.
        EXPECT_EQ(tr.count(QStringLiteral("\r\n")), en.count(QStringLiteral("\r\n"))) << key.toStdString();
        // A lone line feed separates a command's prompt from its tooltip.
        EXPECT_EQ(tr.count(QLatin1Char('\n')), en.count(QLatin1Char('\n'))) << key.toStdString();
        EXPECT_EQ(tr.count(QLatin1Char('\r')), en.count(QLatin1Char('\r'))) << key.toStdString();
        // Menus and forms mark their access keys; a message's '&' is just a character.
        const bool isResourceText = key.startsWith(QLatin1String("menu.")) || key.startsWith(QLatin1String("dlg."));
        if (isResourceText) {
            EXPECT_EQ(Mnemonics(tr), Mnemonics(en)) << key.toStdString();
        }
    }
}

TEST_P(TranslationFile, IsEmbeddedAndTranslatesEveryKey)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QmResource())) << QmResource().toStdString();
    const auto messages = ReadTs(TsPath());
    for (const auto& [key, english] : ProgramTexts()) {
        // In an id-based translation the key takes the place of the source text and there is no
        // context, hence the null pointer. The temporary byte array lives until the call has
        // returned.
        const QString translated = translator.translate(nullptr, key.toUtf8().constData());
        EXPECT_FALSE(translated.isEmpty()) << key.toStdString();
        // This catches a compiled file that no longer matches its .ts file.
        EXPECT_EQ(translated, messages.at(key).translation) << key.toStdString();
    }
}

// The suffix becomes part of each test's name, so it must be unique and may hold only letters,
// digits and underscores; GoogleTest rejects a hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationFile, ::testing::ValuesIn(kLanguages),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.suffix); });

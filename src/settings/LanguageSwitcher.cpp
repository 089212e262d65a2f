/*
 * Builds the list of interface languages from the built-in German plus each loadable
 * "wirbelo_<code>.qm" file in the translations folder, reads and stores the user's choice through
 * UserSettingsStore, and puts the chosen translators into the application. available() rescans the
 * folder on every call and feeds chosen(), current() and switchTo(), so a stored extension counts
 * only while its file still loads. install() keeps the translators it installs in m_installed,
 * owned by the switcher, and the destructor takes them out of the application before they are
 * freed.
 */
#include "settings/LanguageSwitcher.h"

#include "settings/UserSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Stored extension of the built-in German; chosen() compares it with the stored text after
// trimming and upper-casing.
const QString kBuiltIn = QStringLiteral("EXE");
// Matches the "de" entry of localeNumberOf, so available() skips any German file in favour of the
// built-in texts.
constexpr int kGerman = 7;
// Context in which a translation file carries its language's own name; it must equal the context
// given to QT_TRANSLATE_NOOP below, or ownName() never finds the entry.
const char *const kNameContext = "LanguageSwitcher";
// The built-in language's own name; a translation file names its language
// by translating it.
const char *const kOwnName = QT_TRANSLATE_NOOP("LanguageSwitcher", "Deutsch");


// "wirbelo_en.qm" -> "en"
QString codeOfFile(const QString &fileName)
{
    // completeBaseName drops only the last suffix: "wirbelo_pt_br.qm" gives "wirbelo_pt_br", then
    // everything after the first '_' gives "pt_br"; without any '_', indexOf gives -1 and mid(0)
    // keeps the whole base name.
    const QString base = QFileInfo(fileName).completeBaseName();
    return base.mid(base.indexOf(QLatin1Char('_')) + 1).toLower();
}

// Falls back in three steps: the file's translation of "Deutsch", then Qt's native name for the
// code with its first letter upper-cased, then the bare code.
QString ownName(const QTranslator &translator, const QString &code)
{
    const QString translated = translator.translate(kNameContext, kOwnName);
    if (!translated.isEmpty())
        return translated;
    QString native = QLocale(code).nativeLanguageName();
    if (!native.isEmpty())
        native[0] = native[0].toUpper();
    return native.isEmpty() ? code : native;
}

} // namespace

QString Language::itemText() const
{
    // Precision 3 pads with zeros, so 7 gives "Deutsch(007)" and 31 gives "Türkçe(031)"; every
    // number localeNumberOf yields fits the three digits that localeNumberInItem reads back.
    return name + QStringLiteral("(") + QString::asprintf("%3.3d", localeNumber) + QStringLiteral(")");
}

Language LanguageSwitcher::builtIn()
{
    // The untranslated source text is used, so the built-in entry reads "Deutsch" whatever
    // translator is installed; the empty file is what install() and FillComboBox-side callers see
    // as the built-in case.
    return Language{QString::fromUtf8(kOwnName), kGerman, kBuiltIn, QString()};
}

LanguageSwitcher::LanguageSwitcher(UserSettingsStore *store, QString translationsFolder,
                                   QString qtTranslationsFolder)
    : m_store(store), m_folder(std::move(translationsFolder)), m_qtFolder(std::move(qtTranslationsFolder))
{
    // An empty folder falls back to the translations folder of the Qt installation.
    if (m_qtFolder.isEmpty())
        m_qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

LanguageSwitcher::~LanguageSwitcher()
{
    // Takes every installed translator out of the application before the unique_ptrs in
    // m_installed delete them.
    for (const auto &t : m_installed)
        QCoreApplication::removeTranslator(t.get());
}

QString LanguageSwitcher::programTranslationsFolder()
{
    // applicationDirPath() needs the application object, so this is only meaningful after it
    // exists.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

int LanguageSwitcher::localeNumberOf(const QString &code)
{
    // Primary language numbers of the Windows locale identifiers.
    static const QList<QPair<QString, int>> numbers = {
        {QStringLiteral("zh"), 4},  {QStringLiteral("cs"), 5},  {QStringLiteral("da"), 6},
        {QStringLiteral("de"), 7},  {QStringLiteral("el"), 8},  {QStringLiteral("en"), 9},
        {QStringLiteral("es"), 10}, {QStringLiteral("fi"), 11}, {QStringLiteral("fr"), 12},
        {QStringLiteral("hu"), 14}, {QStringLiteral("it"), 16}, {QStringLiteral("ja"), 17},
        {QStringLiteral("ko"), 18}, {QStringLiteral("nl"), 19}, {QStringLiteral("nb"), 20},
        {QStringLiteral("pl"), 21}, {QStringLiteral("pt"), 22}, {QStringLiteral("ru"), 25},
        {QStringLiteral("sv"), 29}, {QStringLiteral("tr"), 31},
    };
    // Only the part before the first '_' counts, in lower case: "pt_BR" and "PT" both give "pt"
    // and so 22.
    const QString primary = code.section(QLatin1Char('_'), 0, 0).toLower();
    for (const auto &[c, n] : numbers) {
        if (c == primary)
            return n;
    }
    // Unknown codes give 0, which available() treats as a language that cannot be chosen.
    return 0;
}

int LanguageSwitcher::localeNumberInItem(const QString &item)
{
    // For "Deutsch(007)" close is 11 and mid(8, 3) is "007", giving 7; close below 3 means fewer
    // than three characters precede the ")".
    const int close = item.lastIndexOf(QLatin1Char(')'));
    if (close < 3)
        return 0;
    bool ok = false;
    // If those three characters are not a decimal number, ok stays false and the result is 0.
    const int n = item.mid(close - 3, 3).toInt(&ok, 10);
    return ok ? n : 0;
}

QList<Language> LanguageSwitcher::available() const
{
    // Built-in German is always first, so index 0 of the list is German.
    QList<Language> languages{LanguageSwitcher::builtIn()};
    const QDir dir(m_folder);
    // Sorting by name makes the order of the offered languages, and which of two clashing files
    // wins, stable.
    const QStringList files = dir.entryList({QStringLiteral("wirbelo_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString code = codeOfFile(file);
        const int number = localeNumberOf(code);
        // German is built in; a language without a number cannot be chosen.
        if (number == 0 || number == kGerman)
            continue;
        // The file is loaded only to prove it is readable and to read its own name; this
        // translator is discarded at the end of each pass.
        QTranslator translator;
        if (!translator.load(dir.filePath(file)))
            continue;
        // Two files for one number, such as "wirbelo_pt.qm" and "wirbelo_pt_br.qm" (both 22): only
        // the one earlier in name order is offered.
        bool duplicate = false;
        for (const Language &l : languages)
            duplicate = duplicate || l.localeNumber == number;
        if (!duplicate)
            languages << Language{ownName(translator, code), number, code.toUpper(), dir.filePath(file)};
    }
    return languages;
}

Language LanguageSwitcher::chosen() const
{
    // A null store counts as no choice, which gives the built-in German.
    const QString extension = m_store ? m_store->readLanguage().trimmed().toUpper() : QString();
    if (extension.isEmpty() || extension == kBuiltIn)
        return LanguageSwitcher::builtIn();
    // Matches against a fresh scan, so a choice whose file was removed or no longer loads ends at
    // the fallback below.
    for (const Language &l : available()) {
        if (l.extension == extension)
            return l;
    }
    return LanguageSwitcher::builtIn(); // the chosen file has gone: the built-in texts
}

int LanguageSwitcher::current() const
{
    return chosen().localeNumber;
}

bool LanguageSwitcher::switchTo(int localeNumber, QString *errorMessage)
{
    // Only numbers that available() offers can be stored, and the built-in entry stores its "EXE"
    // extension; an unknown number or a null store returns false without touching errorMessage.
    for (const Language &l : available()) {
        if (l.localeNumber == localeNumber)
            return m_store && m_store->writeLanguage(l.extension, errorMessage);
    }
    return false;
}

void LanguageSwitcher::install()
{
    const Language language = chosen();
    // Recorded before loading, so installedExtension() reports the choice even when a file fails
    // to load.
    m_installedExtension = language.extension;
    // The built-in German still asks for Qt's German texts ("qtbase_de"); otherwise the code comes
    // from the file name, e.g. "en" gives "qtbase_en".
    const QString code = language.file.isEmpty() ? QStringLiteral("de") : codeOfFile(language.file);

    // A translator is kept only if it both loads and is installed; otherwise the unique_ptr frees
    // it when the lambda returns.
    auto load = [this](const QString &file, const QString &folder) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file, folder) && QCoreApplication::installTranslator(translator.get()))
            m_installed.push_back(std::move(translator));
    };
    // Qt's own texts first; the program's are asked first as the last installed.
    const QString qtFile = QStringLiteral("qtbase_") + code;
    // A qtbase file placed in the program's translations folder takes precedence over the one in
    // Qt's folder.
    if (QFileInfo::exists(m_folder + QLatin1Char('/') + qtFile + QStringLiteral(".qm")))
        load(qtFile, m_folder);
    else
        load(qtFile, m_qtFolder);
    // The path found by available() is split into name and folder for QTranslator::load.
    if (!language.file.isEmpty())
        load(QFileInfo(language.file).fileName(), QFileInfo(language.file).absolutePath());
}

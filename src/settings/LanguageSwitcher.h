#pragma once
// The user-interface language. German is built into the program; every other
// language is a compiled Qt Linguist file "wirbelo_<code>.qm" in the
// translations folder beside the program. A language is offered by its own
// name (the translation of "Deutsch" in its file) and its locale number (the
// primary language number of Windows: 7 German, 9 English).
//
// The choice lives in the per-user store as "LocalizerExt": the language code
// of the file in upper case ("EN"), or "EXE" for the built-in German; empty
// means German too. install() applies it once, before the first window
// exists; switchTo() only stores a new choice, which applies after a restart.
//
// Qt's own texts (dialog buttons) follow the language through Qt's
// translation files ("qtbase_<code>.qm"), so a German window never shows
// "Cancel". Number formats are not touched: they keep the user's locale.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QTranslator;
class UserSettingsStore;

struct Language {
    QString name;         // the language's own name ("Deutsch", "English")
    int localeNumber = 0; // 7, 9, ...
    QString extension;    // "EXE" for the built-in German, else the code in upper case
    QString file;         // the .qm file; empty for the built-in German

    // "Deutsch(007)": the name, then the locale number with at least three digits.
    QString itemText() const;
};

class LanguageSwitcher {
public:
    // translationsFolder: where the program's .qm files are. qtTranslationsFolder:
    // where Qt's own are (empty: Qt's installation folder).
    LanguageSwitcher(UserSettingsStore *store, QString translationsFolder,
                     QString qtTranslationsFolder = QString());
    ~LanguageSwitcher();
    LanguageSwitcher(const LanguageSwitcher &) = delete;
    LanguageSwitcher &operator=(const LanguageSwitcher &) = delete;

    // The folder "translations" beside the running program.
    static QString programTranslationsFolder();

    // The built-in German, "Deutsch(007)".
    static Language builtIn();
    // Built-in German first, then the files of the folder by file name.
    QList<Language> available() const;
    // The locale number of the chosen language (7 when the choice is missing or unknown).
    int current() const;
    // Stores the language with that locale number for the next start; false when
    // there is no such language or the store cannot be written.
    bool switchTo(int localeNumber, QString *errorMessage = nullptr);

    // Loads the chosen language's translations into the application. Call once,
    // after the application object exists and before the first window.
    void install();

    // The extension of the language install() applied ("EXE" before and for
    // German): what the running windows show, whatever was chosen since.
    const QString &installedExtension() const { return m_installedExtension; }

    // The locale number of a language code ("en" -> 9); 0 when unknown.
    static int localeNumberOf(const QString &code);
    // The number in the three characters before the closing ")" of an item; 0 if none.
    static int localeNumberInItem(const QString &item);

private:
    Language chosen() const;

    UserSettingsStore *m_store;
    QString m_folder;
    QString m_qtFolder;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    QString m_installedExtension = QStringLiteral("EXE");
};

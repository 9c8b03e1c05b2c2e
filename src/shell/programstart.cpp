#include "programstart.h"

#include "database.h"
#include "dberror.h"
#include "loginservice.h"
#include "menuparameters.h"
#include "messages.h"
#include "newdatabase.h"
#include "query.h"
#include "rightsset.h"
#include "transaction.h"
#include "versionstamp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nor::shell {

ProgramStart::ProgramStart(QString programFolder)
    : m_folder(std::move(programFolder)), m_settings(ConnectionSettings::load(m_folder))
{}

bool ProgramStart::databaseMissing() const
{
    return !ConnectionSettings::isRemote(m_settings.databasePath) && !QFileInfo::exists(m_settings.databasePath);
}

QString ProgramStart::createQuestion() const
{
    return QStringLiteral("Veritabanı dosyası bulunamadı:\n%1\n\nYeni bir veritabanı oluşturulsun mu?")
        .arg(m_settings.databasePath);
}

namespace {

/// The file chooser's words Qt's Turkish translation leaves out: a folder's
/// type read "Folder" in the "Tür" column.
class FileTypeTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* source, const char* disambiguation,
                                    int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const QHash<QByteArray, QString> words{
            {"Folder", QStringLiteral("Klasör")}, {"File Folder", QStringLiteral("Klasör")},
            {"Drive", QStringLiteral("Sürücü")},  {"Shortcut", QStringLiteral("Kısayol")},
            {"Alias", QStringLiteral("Kısayol")}, {"Unknown", QStringLiteral("Bilinmeyen")}};
        return words.value(QByteArray(source));
    }
};

}  // namespace

bool installQtTranslations()
{
    QCoreApplication::installTranslator(new FileTypeTexts(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void useTurkishSystemTexts()
{
    // LC_ALL would outweigh the time category: its other categories keep
    // its value one by one.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LC_COLLATE"})
            if (qEnvironmentVariableIsEmpty(category)) qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "tr_TR.UTF-8");
    // The languages the system offers its texts in: the file types' names are read by them.
    qputenv("LC_MESSAGES", "tr_TR.UTF-8");
    qunsetenv("LANGUAGE");
}

data::SchemaRunner::Result ProgramStart::createDatabase(Database& db,
                                                        const std::function<void(int done, int total)>& progress)
{
    auto result = data::NewDatabase::create(db, m_settings.databasePath, m_settings.params, progress);
    // A new database starts with the main menu's parameters in place.
    RecordedMessages silent;
    WindowParameters(db, db.defaultTransaction()).seed(QStringLiteral("menu"), MenuParameters::defaults(), silent);
    return result;
}

void ProgramStart::createAdministrator(Database& db, const QString& userName, const QString& password)
{
    Transaction& tr = db.defaultTransaction();
    LoginService login(db, tr);
    UserRecord admin;
    admin.name = userName;
    admin.userName = userName.left(10);
    admin.title = QStringLiteral("YÖNETİCİ");
    admin = login.addUser(admin, password);
    // The administrator's rights come from the one rights-set routine, like every user's.
    shell::RightsSet(db, tr).generate(admin.code, QStringLiteral("SISTEM"), shell::RightsFilling::full());
}

data::SchemaRunner::Result ProgramStart::connect(Database& db, Messages& messages)
{
    db.attach(m_settings.databasePath, m_settings.params);
    return prepare(db, messages);
}

data::SchemaRunner::Result ProgramStart::prepare(Database& db, Messages& messages)
{
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    // The database is brought to the program's schema as a new one is made:
    // every table, generator and index it lacks, in the new database's
    // order, then the changes; what is there already is skipped unsent. A
    // statement that still fails is shown in words and the rest still runs:
    // the user would otherwise meet it later as a broken window.
    data::SchemaRunner::Result result = data::SchemaRunner(db, tr).run(data::Schema::fullList());
    if (!result.ok()) {
        messages.warning(result.report());
    } else {
        // A complete schema carries the program's version, as a new database does.
        try {
            const QString stored =
                Query::scalar(db, tr,
                              QStringLiteral("select first 1 PARAMETRE from PARAMETRELER where PARAMETRE_ADI = "
                                             "'Versiyon' order by KAYIT_NO"))
                    .toString()
                    .trimmed();
            if (stored != QString::fromLatin1(data::NewDatabase::kVersion)) {
                // A database of an older version may not have had the main
                // menu's parameters at all: it gets the defaults a new one
                // starts with, else the menu would ask for them at every start.
                WindowParameters parameters(db, tr);
                if (!parameters.hasRows(QStringLiteral("menu"))) {
                    RecordedMessages silent;
                    parameters.seed(QStringLiteral("menu"), MenuParameters::defaults(), silent);
                }
                VersionStamp::write(db, tr);
            }
        } catch (const DbError& e) {
            messages.warning(e.message());
        }
    }
    // Windows added since the database was made get their module rows, so
    // that their rights can be given in the rights window.
    try {
        data::NewDatabase::addMissingModules(db);
    } catch (const DbError& e) {
        messages.warning(e.message());
    }
    return result;
}

}  // namespace nor::shell

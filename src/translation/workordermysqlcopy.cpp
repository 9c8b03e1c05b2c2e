/*
 * Copies work orders from the program's database to the table isprogrami on a MySQL server, and
 * also lists and deletes rows there. readSettings() gives the connection values for a
 * QtMysqlServer, source() builds the select, and copy() runs it and hands each row to the server
 * between begin() and commit(). copy() knows the server only through the WorkOrderMysqlServer
 * interface. QtMysqlServer keeps just the name of its Qt connection and looks the connection up in
 * each call.
 */
#include "workordermysqlcopy.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <stdexcept>

namespace nor::translation {

const QString WorkOrderMysqlCopy::kSettingsFile = QStringLiteral("mysqlbilgisi.txt");
const QString WorkOrderMysqlCopy::kDone = QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı.");

namespace {

// The text leaves as UTF-8, so whoever catches the exception must read what() as UTF-8 to keep the
// Turkish letters.
[[noreturn]] void fail(const QSqlError& error)
{
    throw std::runtime_error(WorkOrderMysqlCopy::errorText(error).toStdString());
}

}  // namespace

// The native code is a text; an empty or non-numeric one converts to 0 and matches no case. A
// listed number decides before the error's type is looked at, and the two general texts at the end
// quote the code as it came.
QString WorkOrderMysqlCopy::errorText(const QSqlError& error)
{
    // The server and the driver answer in English: the user is told in Turkish,
    // by the server's error number.
    switch (error.nativeErrorCode().toInt()) {
        case 1062:
            return QStringLiteral(
                "MySQL tablosunda aynı numaralı bir iş emri zaten var. Aktarma geri alındı, "
                "sunucuya hiçbir kayıt eklenmedi.");
        case 1044:
        case 1045:
        case 1698:
            return QStringLiteral("MySQL sunucusu kullanıcı adını ya da şifreyi kabul etmedi.");
        case 1049:
            return QStringLiteral("MySQL sunucusunda bu adda bir veritabanı yok.");
        case 1146:
            return QStringLiteral("MySQL veritabanında isprogrami tablosu yok.");
        case 1054:
            return QStringLiteral("MySQL tablosunda istenen bir alan yok.");
        case 1406:
            return QStringLiteral(
                "Bir alanın değeri MySQL tablosundaki alanına sığmıyor. Aktarma geri alındı, "
                "sunucuya hiçbir kayıt eklenmedi.");
        // A lock wait that ran out (1205) and a deadlock (1213) both pass by themselves, so the
        // user is told to try again later.
        case 1205:
        case 1213:
            return QStringLiteral("MySQL tablosu başka bir işlem tarafından kilitli. Biraz sonra yeniden deneyiniz.");
        case 2002:
        case 2003:
        case 2005:
        case 2006:
        case 2013:
            return QStringLiteral(
                "MySQL sunucusuna bağlanılamadı. Sunucu adını, portu ve ağ bağlantısını denetleyiniz.");
        default:
            break;
    }
    if (error.type() == QSqlError::ConnectionError)
        return QStringLiteral("MySQL sunucusuna bağlanılamadı (hata kodu %1).").arg(error.nativeErrorCode());
    return QStringLiteral("MySQL sunucusu işlemi kabul etmedi (hata kodu %1).").arg(error.nativeErrorCode());
}

std::optional<MysqlSettings> WorkOrderMysqlCopy::readSettings(const QString& programFolder)
{
    QFile file(QDir(programFolder).filePath(kSettingsFile));
    // A missing file is a normal answer, no settings; a file that exists but cannot be opened
    // throws, so the caller can tell the two apart.
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((kSettingsFile + QStringLiteral(" dosyası okunamadı.")).toStdString());
    // Trimming removes the carriage return that Windows line ends leave after the split, but also
    // blanks at either end of a value, the password included.
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.trimmed();
    // The order is host, database, user, password, port; further lines are ignored. A line break
    // at the end of the file adds an empty entry, so four lines closed by a break pass this test
    // and fail at the port instead.
    if (lines.size() < 5) throw std::runtime_error(("Eksik bağlantı bilgisi: " + kSettingsFile).toStdString());
    bool ok = false;
    const int port = lines.at(4).toInt(&ok);
    if (!ok) throw std::runtime_error(("'" + lines.at(4) + "' geçerli bir port değil").toStdString());
    return MysqlSettings{lines.at(0), lines.at(1), lines.at(2), lines.at(3), port};
}

columns::ListStatement WorkOrderMysqlCopy::source(const QString& company, qint64 key)
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from ISPROGRAMI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), company);
    // Any key of 0 or less leaves the condition out and selects all the company's rows. Company
    // and key are bound as parameters, not written into the text.
    if (key > 0) {
        s.sql += QStringLiteral(" and KAYITNO = :key");
        s.params.insert(QStringLiteral("key"), key);
    }
    s.sql += QStringLiteral(" order by ISLEMTARIHI");
    return s;
}

int WorkOrderMysqlCopy::copy(Database& db, Transaction& tr, const columns::ListStatement& rows,
                             WorkOrderMysqlServer& server)
{
    QStringList shared;
    const QStringList target = server.columns();
    Query q(db, tr);
    q.prepare(rows.sql);
    q.bindAll(rows.params);
    q.execute();
    // The comparison is case-sensitive, which is why columns() must answer in upper case. A column
    // that only one of the two tables has is left out silently, so the tables may differ.
    for (int i = 0; i < q.fieldCount(); ++i)
        if (target.contains(q.field(i).name)) shared << q.field(i).name;
    // The source select has already run, so its failure leaves no transaction open on the server.
    // begin() stands outside the try because there is nothing to roll back when it fails.
    server.begin();
    int copied = 0;
    try {
        while (q.next()) {
            QVariantHash values;
            for (const QString& column : shared) values.insert(column, q.value(column));
            server.insert(values);
            ++copied;
        }
        server.commit();
    } catch (...) {
        // Reached by a failure while reading the source as well as by a refused insert or commit.
        // The bare throw passes the first exception on unchanged.
        server.rollback();
        throw;
    }
    return copied;
}

// The random part gives every instance its own connection name; addDatabase() with a name already
// in use would replace the other instance's connection.
QtMysqlServer::QtMysqlServer(const MysqlSettings& settings)
    : m_connection(QStringLiteral("isprogrami-mysql-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connection);
    db.setHostName(settings.host);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setPort(settings.port);
    if (!db.open()) {
        // The error is copied before the handle goes. The handle must be emptied before
        // removeDatabase(), because Qt expects no open use of a connection it removes. The cleanup
        // is done here since the destructor does not run for an object whose constructor throws.
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        fail(error);
    }
    // The driver speaks Unicode to the server, which stores Turkish letters
    // in its table's own code page (Latin-5), so none is lost on the way.
}

QtMysqlServer::~QtMysqlServer()
{
    {
        // The inner block ends the handle's life before removeDatabase() below. The false keeps
        // the lookup from opening a closed connection again just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QStringList QtMysqlServer::columns()
{
    // When the table cannot be read the record is empty, and so is the list. The upper case is
    // what copy() matches against the source's column names.
    const QSqlRecord record = QSqlDatabase::database(m_connection).record(QStringLiteral("isprogrami"));
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toUpper();
    return names;
}

void QtMysqlServer::begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.transaction()) fail(db.lastError());
}

void QtMysqlServer::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.commit()) fail(db.lastError());
}

void QtMysqlServer::rollback()
{
    // The result is not looked at: copy() calls this while it handles an exception, and a throw
    // here would hide the error that caused the rollback.
    QSqlDatabase::database(m_connection).rollback();
}

void QtMysqlServer::insert(const QVariantHash& values)
{
    // The column names are the table's own (columns() above), never typed text.
    const QStringList names = values.keys();
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.prepare(QStringLiteral("insert into isprogrami (%1) values (%2)")
                       .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        fail(q.lastError());
    // A hash has no fixed order, so column names, question marks and values all follow the one
    // names list. For ADRES and TEL1 the text ends in (?,?), and the nth bound value belongs to
    // the nth name.
    for (const QString& name : names) q.addBindValue(values.value(name));
    if (!q.exec()) fail(q.lastError());
}

QList<QVariantHash> QtMysqlServer::rows(const QString& company)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // Amounts as numbers, to be shown as amounts (the driver gives a decimal as its text "120.50").
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    q.prepare(QStringLiteral("select * from isprogrami where sirketkodu = ? order by islemtarihi"));
    q.addBindValue(company);
    if (!q.exec()) fail(q.lastError());
    QList<QVariantHash> out;
    while (q.next()) {
        QVariantHash row;
        const QSqlRecord r = q.record();
        // Keys are upper case as in columns(), so a caller finds a column however the MySQL table
        // spells it.
        for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i).toUpper(), r.value(i));
        out << row;
    }
    return out;
}

qint64 QtMysqlServer::remove(const QVariant& key)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("delete from isprogrami where kayitno = ?"));
    q.addBindValue(key);
    if (!q.exec()) fail(q.lastError());
    // A number that no row has is not an error; the answer is then 0.
    return q.numRowsAffected();
}

}  // namespace nor::translation

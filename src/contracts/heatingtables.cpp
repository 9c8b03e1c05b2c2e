/*
 * Keeps the calculators' tables in a small SQLite database and reads them back as plain structs.
 * The constructor opens a connection under a name of its own and, when the file is new, has
 * `create` make and fill the tables. Each later call finds that connection again by `m_connection`
 * and goes through `run`, which turns an SQL error into an exception. `setQuantity` stores the
 * computed totals in the row, and `totals` only sums what is stored there.
 */
#include "heatingtables.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace nor::contracts {

const QString HeatingTables::kFileName = QStringLiteral("isihesaplari.db");

namespace {

// Never returns, so `run` can go on after each check knowing that the step succeeded.
[[noreturn]] void fail(const QSqlQuery& q)
{
    // The database library's text is English: the user is told its number.
    throw std::runtime_error(QStringLiteral("Isı hesabı tablosu okunamadı ya da yazılamadı (hata %1)")
                                 .arg(q.lastError().nativeErrorCode())
                                 .toStdString());
}

// Values are bound by position, so their order must match the `?` marks in the SQL. The returned
// query still uses the connection; callers copy their rows out and let it go before the destructor
// removes the connection.
QSqlQuery run(const QString& connection, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.prepare(sql)) fail(q);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) fail(q);
    return q;
}

struct PipeSize {
    const char* size;
    double kgPerMetre;
};

// Standard sizes and weights (kg/m) of the three pipe kinds; 6 m lengths.
const PipeSize kBlack[] = {{"1/2\"", 1.22}, {"3/4\"", 1.58},   {"1\"", 2.44}, {"1 1/4\"", 3.14}, {"1 1/2\"", 3.61},
                           {"2\"", 5.10},   {"2 1/2\"", 6.51}, {"3\"", 8.47}, {"4\"", 12.10}};
const PipeSize kGalvanised[] = {{"1/2\"", 1.28}, {"3/4\"", 1.65},   {"1\"", 2.54}, {"1 1/4\"", 3.28}, {"1 1/2\"", 3.77},
                                {"2\"", 5.33},   {"2 1/2\"", 6.79}, {"3\"", 8.84}, {"4\"", 12.60}};
const PipeSize kGas[] = {{"1/2\"", 1.22},   {"3/4\"", 1.58},   {"1\"", 2.44},
                         {"1 1/4\"", 3.14}, {"1 1/2\"", 3.61}, {"2\"", 5.10}};

}  // namespace

// Qt keeps connection names for the whole process, and adding a name again replaces the older
// connection. The UUID lets several objects be open at once without cutting each other off.
HeatingTables::HeatingTables(const QString& programFolder)
    : m_connection(QStringLiteral("isihesaplari-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Without a program folder the tables live in memory: the program writes
    // files only under its own folder, never into the current one.
    const QString path = programFolder.isEmpty() ? QStringLiteral(":memory:") : QDir(programFolder).filePath(kFileName);
    // Must be asked before `open()`, because SQLite creates a missing file on opening and it would
    // then look like an existing one. An in-memory database starts empty each time, so it counts
    // as fresh.
    const bool fresh = programFolder.isEmpty() || !QFile::exists(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        // The error text is taken while `db` still refers to the failed connection; the next step
        // resets it.
        const QString reason =
            QStringLiteral("dosya açılamadı ya da okunamadı (hata %1)").arg(db.lastError().nativeErrorCode());
        // Qt wants no handle left on a connection when it is removed, so the local one is emptied
        // first. The removal has to happen here, as a destructor does not run for an object whose
        // constructor throws.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw std::runtime_error(QStringLiteral("%1 açılamadı: %2").arg(path, reason).toStdString());
    }
    if (fresh) create();
}

HeatingTables::~HeatingTables()
{
    // The handle is a temporary that ends with this statement, so none is held when the connection
    // is removed on the next line.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// Tables and rows go in under one transaction, so SQLite does not have to commit every insert by
// itself. The order of the inserts matters: `Kayit_no` counts up with them, and the reading
// methods sort by it, so the arrays' order is the order shown.
void HeatingTables::create()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.transaction();
    run(m_connection, QStringLiteral("create table BORUTONAJ (Kayit_no integer primary key autoincrement, Boylar "
                                     "varchar(10), Birim_miktari double, Birim_agirlik double, Tur varchar(15), "
                                     "Miktar double default 0, Toplam_boy double default 0, Toplam_agirlik double "
                                     "default 0)"));
    run(m_connection, QStringLiteral("create table SUTUKETIM (Kayit_no integer primary key autoincrement, Yer "
                                     "varchar(40), Miktar double)"));
    run(m_connection, QStringLiteral("create table ESZAMANLAMA (Kayit_no integer primary key autoincrement, Yer "
                                     "varchar(30), Miktar double)"));
    // `sizes` is a generic reference so that each array keeps its own length; the gas list is
    // shorter than the other two. Every size gets 6 metres per length.
    const auto pipes = [this](const QString& kind, const auto& sizes) {
        for (const PipeSize& p : sizes)
            run(m_connection,
                QStringLiteral("insert into BORUTONAJ (Boylar, Birim_miktari, Birim_agirlik, Tur) values (?, ?, ?, ?)"),
                {QString::fromUtf8(p.size), 6.0, p.kgPerMetre, kind});
    };
    pipes(QStringLiteral("Siyah"), kBlack);
    pipes(QStringLiteral("Galvaniz"), kGalvanised);
    pipes(QStringLiteral("Dogalgaz"), kGas);
    // The names hold Turkish letters, so they are read as UTF-8 when bound below.
    const std::pair<const char*, double> use[] = {{"Konut", 150}, {"Otel", 200},  {"Hastane", 400},
                                                  {"Okul", 50},   {"İşyeri", 50}, {"Lokanta (kişi başı)", 25}};
    for (const auto& [place, litres] : use)
        run(m_connection, QStringLiteral("insert into SUTUKETIM (Yer, Miktar) values (?, ?)"),
            {QString::fromUtf8(place), litres});
    const std::pair<const char*, double> factors[] = {{"Konut (10 daireye kadar)", 0.5},
                                                      {"Konut (10-20 daire)", 0.4},
                                                      {"Konut (20 daireden fazla)", 0.3},
                                                      {"Otel", 0.5},
                                                      {"Hastane", 0.6},
                                                      {"Okul", 0.8}};
    for (const auto& [place, factor] : factors)
        run(m_connection, QStringLiteral("insert into ESZAMANLAMA (Yer, Miktar) values (?, ?)"),
            {QString::fromUtf8(place), factor});
    db.commit();
}

// An unknown kind gives an empty list, not an error.
QList<PipeRow> HeatingTables::pipes(const QString& kind) const
{
    QSqlQuery q = run(m_connection,
                      QStringLiteral("select Kayit_no, Boylar, Birim_miktari, Birim_agirlik, Tur, Miktar, Toplam_boy, "
                                     "Toplam_agirlik from BORUTONAJ where Tur = ? order by Kayit_no"),
                      {kind});
    QList<PipeRow> rows;
    // The struct is filled by position, so the select's columns must stay in the order of the
    // fields of `PipeRow`.
    while (q.next())
        rows << PipeRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                        q.value(4).toString(),   q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()};
    return rows;
}

// Reads the size, computes its totals and writes them back. For the black 1/2" pipe, 10 lengths
// store 60 m and 73.2 kg; a quantity of 0 clears the row's totals again.
PipeRow HeatingTables::setQuantity(qint64 kayitNo, double miktar)
{
    QSqlQuery q = run(m_connection,
                      QStringLiteral("select Kayit_no, Boylar, Birim_miktari, Birim_agirlik, Tur from BORUTONAJ "
                                     "where Kayit_no = ?"),
                      {kayitNo});
    if (!q.next()) throw std::runtime_error("BORUTONAJ: satır yok");
    // The last three fields keep their zero defaults until `pipeTotals` sets them.
    PipeRow row{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                q.value(4).toString()};
    // Ends the select, whose values are already copied, so that it is no longer reading the table
    // when the update writes to it.
    q.finish();
    HeatingCalculators::pipeTotals(row, miktar);
    run(m_connection,
        QStringLiteral("update BORUTONAJ set Miktar = ?, Toplam_boy = ?, Toplam_agirlik = ? where Kayit_no = ?"),
        {row.miktar, row.toplamBoy, row.toplamAgirlik, kayitNo});
    return row;
}

std::pair<double, double> HeatingTables::totals(const QString& kind) const
{
    QSqlQuery q =
        kind.isEmpty()
            ? run(m_connection, QStringLiteral("select sum(Toplam_boy), sum(Toplam_agirlik) from BORUTONAJ"))
            : run(m_connection,
                  QStringLiteral("select sum(Toplam_boy), sum(Toplam_agirlik) from BORUTONAJ where Tur = ?"), {kind});
    if (!q.next()) return {0.0, 0.0};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

// A table name cannot be bound as a parameter, so it is put into the SQL text; pass only names
// fixed in the code, never typed text.
QList<PlaceValue> HeatingTables::places(const QString& table) const
{
    // The table name comes from the two fixed callers below.
    QSqlQuery q =
        run(m_connection, QStringLiteral("select Kayit_no, Yer, Miktar from %1 order by Kayit_no").arg(table));
    QList<PlaceValue> rows;
    while (q.next()) rows << PlaceValue{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble()};
    return rows;
}

QList<PlaceValue> HeatingTables::consumption() const
{
    return places(QStringLiteral("SUTUKETIM"));
}

QList<PlaceValue> HeatingTables::simultaneity() const
{
    return places(QStringLiteral("ESZAMANLAMA"));
}

}  // namespace nor::contracts

/*
 * Keeps one company's seizure records: lists them, gives a new one its starting values, checks and
 * saves them, deletes them and describes their search window. The column table from records() is
 * shared, since save hands its rows to it for the insert or update and gridCaption takes headings
 * from it. A row from newSeizure goes back through save, where key 0 selects the insert. The
 * company code of the login context goes into the list, the update and the delete, and is stamped
 * on each new row. Both save and remove use the database's default transaction and commit before
 * they report success.
 */
#include "seizures.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::accounts {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// The four refusal texts pair with the checks in save, which returns each one together with the
// name of the column at fault.
const QString Seizures::kNoFileNumber = QStringLiteral("Dosya No Boş Olamaz");
const QString Seizures::kNoDebtor = QStringLiteral("Borclu Cari Kodu Boş Olamaz");
const QString Seizures::kNoDate = QStringLiteral("Kayıt Tarih Boş Olamaz");
const QString Seizures::kNoDocument = QStringLiteral("H.Evrak No Boş Olamaz");
const QString Seizures::kDeleteQuestion = QStringLiteral("Bu Haciz Kaydını Silmek İstiyormusunuz ? ");

namespace {

// Generator that save draws a new KAYITNO from, in the same transaction as the insert.
const QString kGenerator = QStringLiteral("AUTOINCHACIZTAKIP");

// True for a column that is missing from the row, null, or holds only white space: value() gives
// an invalid QVariant for a missing name, and that counts as null. A number 0 is not blank,
// because its text is "0".
bool blank(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QLatin1String(column));
    return v.isNull() || v.toString().trimmed().isEmpty();
}

}  // namespace

Seizures::Seizures(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& Seizures::records()
{
    // Built on the first call and shared from then on. KAYITNO is passed apart as the key, so it
    // has no entry in the list. EVRAKKAYITNO, EVRAKTURU, DEGISTIRMETARIHI and KULLANICI are read
    // by list() but have no entry here either, which is why gridCaption needs headings of its own
    // for those that the grid shows.
    static const columns::TableRecords r(QStringLiteral("HACIZTAKIP"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("BORCLUCARIKOD", 15, "B.KODU"),
                                             textColumn("BORCLUCARIUNVAN", 60, "BORCLU ADI"),
                                             textColumn("BORCLUTCKIMLIKNO", 20, "B.TC.K.NO"),
                                             numberColumn("BORCTUTARI", "BORC TUTARI"),
                                             textColumn("HACIZEVRAKNO", 20, "H.EVRAK NO"),
                                             textColumn("HACIZACIKLAMA", 40, "H.CIKLAMA"),
                                             textColumn("HACIZTURU", 30, "HACIZ TURU"),
                                             textColumn("HACIZNEDENI", 50, "HACIZ NEDENI"),
                                             textColumn("HACIZEVRAKI", 20, "HACIZ EVRAKI"),
                                             dateColumn("KAYITTARIHI", "K.TARIHI"),
                                             textColumn("ALACAKLIADI", 60, "ALACAKLI"),
                                             textColumn("ICRADAIRESI", 50, "ICRA DAIRESI"),
                                             textColumn("DOSYANO", 30, "DOSYA NO"),
                                             textColumn("AVUKATLIKBUROADI", 40, "AVUKATLIK BUROSU"),
                                             textColumn("AVUKATADI", 30, "AVUKAT ADI"),
                                             numberColumn("ODENENTUTAR", "ODENEN TUTAR"),
                                             textColumn("DIGERHACIZ1", 100, "DIGER HACIZ 1"),
                                             textColumn("DIGERHACIZ2", 100, "DIGER HACIZ 2"),
                                             textColumn("DIGERHACIZ3", 100, "DIGER HACIZ 3"),
                                             textColumn("DIGERHACIZ4", 100, "DIGER HACIZ 4"),
                                             textColumn("BANKAREHINI1", 100, "BANKA REHINI 1"),
                                             textColumn("BANKAREHINI2", 100, "BANKA REHINI 2"),
                                             textColumn("MERHALE1", 100, "MERHALE 1"),
                                             textColumn("MERHALE2", 100, "MERHALE 2"),
                                             textColumn("MERHALE3", 100, "MERHALE 3"),
                                             textColumn("MERHALE4", 100, "MERHALE 4"),
                                             textColumn("OZELKOD1", 30, "OZELKOD 1"),
                                             textColumn("OZELKOD2", 30, "OZELKOD 2"),
                                             textColumn("OZELKOD3", 30, "OZELKOD 3"),
                                             textColumn("ACIKLAMA", 250, "ACIKLAMA"),
                                             textColumn("SONUC", 50, "SONUC"),
                                             dateColumn("TARIH1", "TARIH 1"),
                                             dateColumn("TARIH2", "TARIH 2"),
                                             textColumn("SIRKETKODU", 10, "SIRKETKODU"),
                                         });
    return r;
}

const QStringList& Seizures::gridColumns()
{
    // These names are joined as they stand into the select of list(), so each must be a real
    // column of HACIZTAKIP, and their order here is the order of the result's columns. ACIKLAMA
    // and SONUC are left out because list() appends them after the grid's part; naming them here
    // too would select them twice.
    static const QStringList c{
        QStringLiteral("KAYITNO"),          QStringLiteral("BORCLUCARIKOD"), QStringLiteral("BORCLUCARIUNVAN"),
        QStringLiteral("BORCLUTCKIMLIKNO"), QStringLiteral("BORCTUTARI"),    QStringLiteral("HACIZEVRAKNO"),
        QStringLiteral("HACIZACIKLAMA"),    QStringLiteral("HACIZTURU"),     QStringLiteral("HACIZNEDENI"),
        QStringLiteral("HACIZEVRAKI"),      QStringLiteral("KAYITTARIHI"),   QStringLiteral("ALACAKLIADI"),
        QStringLiteral("ICRADAIRESI"),      QStringLiteral("DOSYANO"),       QStringLiteral("AVUKATLIKBUROADI"),
        QStringLiteral("AVUKATADI"),        QStringLiteral("ODENENTUTAR"),   QStringLiteral("DIGERHACIZ1"),
        QStringLiteral("DIGERHACIZ2"),      QStringLiteral("DIGERHACIZ3"),   QStringLiteral("DIGERHACIZ4"),
        QStringLiteral("BANKAREHINI1"),     QStringLiteral("BANKAREHINI2"),  QStringLiteral("MERHALE1"),
        QStringLiteral("MERHALE2"),         QStringLiteral("MERHALE3"),      QStringLiteral("MERHALE4"),
        QStringLiteral("OZELKOD1"),         QStringLiteral("OZELKOD2"),      QStringLiteral("OZELKOD3"),
        QStringLiteral("EVRAKKAYITNO"),     QStringLiteral("EVRAKTURU"),     QStringLiteral("DEGISTIRMETARIHI"),
        QStringLiteral("TARIH1"),           QStringLiteral("TARIH2")};
    return c;
}

QString Seizures::gridCaption(const QString& column)
{
    // Headings for the grid columns that records() does not define. They are looked up first, so
    // an entry added here would also override a heading from the column table.
    static const QHash<QString, QString> more{{QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
                                              {QStringLiteral("EVRAKKAYITNO"), QStringLiteral("E.K.NO")},
                                              {QStringLiteral("EVRAKTURU"), QStringLiteral("E.TURU")},
                                              {QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("D.TARIHI")}};
    if (more.contains(column)) return more.value(column);
    const columns::TableColumn* c = records().column(column);
    // A name known to neither source is its own heading: "DOSYANO" gives "DOSYA NO" from the
    // column table, while "KULLANICI" comes back unchanged.
    return c ? c->caption : column;
}

columns::ListStatement Seizures::list() const
{
    // Only fixed column names become part of the SQL text; the company code travels as the
    // :company parameter, whose name must match the key inserted below.
    columns::ListStatement s;
    // The grid's columns first, in its order; the rest the entry panel reads after them.
    s.sql = QStringLiteral("select ") + gridColumns().join(QStringLiteral(", ")) +
            QStringLiteral(
                ", ACIKLAMA, SONUC, KULLANICI, SIRKETKODU from HACIZTAKIP where SIRKETKODU = :company order "
                "by HACIZTAKIP.KAYITNO");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

RecordValues Seizures::newSeizure(const QDate& today) const
{
    RecordValues r;
    // Stored as a date with time at midnight, since save tests this column with toDateTime().
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    // Gives the form the company from the start; save sets it again for a new row, so a changed
    // value in the row has no effect.
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // Both amounts start as real zeros and not as missing values. The key is not set here, as save
    // draws it.
    r.set(QStringLiteral("BORCTUTARI"), 0.0);
    r.set(QStringLiteral("ODENENTUTAR"), 0.0);
    return r;
}

RecordOutcome Seizures::save(RecordValues row)
{
    // Key 0 stands for a row that has not been stored yet. The answer is kept in a variable
    // because the checks and the write below both depend on it.
    const bool isNew = row.key == 0;
    if (isNew) {
        // The checks run before the transaction is touched, so a refused row uses up no number and
        // writes nothing. The first failure ends the call: a row lacking both file number and
        // debtor code reports only DOSYANO.
        if (blank(row, "DOSYANO")) return RecordOutcome::refused(kNoFileNumber, QStringLiteral("DOSYANO"));
        if (blank(row, "BORCLUCARIKOD")) return RecordOutcome::refused(kNoDebtor, QStringLiteral("BORCLUCARIKOD"));
        // Tested as a date and not with blank(), so that text which cannot be read as a date is
        // refused as well as a missing value.
        if (!row.values.value(QStringLiteral("KAYITTARIHI")).toDateTime().isValid())
            return RecordOutcome::refused(kNoDate, QStringLiteral("KAYITTARIHI"));
        if (blank(row, "HACIZEVRAKNO")) return RecordOutcome::refused(kNoDocument, QStringLiteral("HACIZEVRAKNO"));
    }
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (isNew) {
        // Overwrites whatever company the row came with, so a new seizure belongs to the company
        // of the login.
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        // The number must be set before the insert, which takes it as the key, and is returned to
        // the caller at the end.
        row.key = m_db.genId(tr, kGenerator);
        records().insert(m_db, tr, row.key, row);
    } else {
        // Another company's seizure is never written from here.
        row.values.remove(QStringLiteral("SIRKETKODU"));
        // The company goes along as an argument of its own, because its column has just been taken
        // out of the row.
        records().update(m_db, tr, row, m_ctx.aktifsirketkodu);
    }
    // Comes after the write in both branches; the success result is built only once the commit has
    // returned.
    unit.commit();
    // Hands back the key, from which the caller learns the number given to a new row.
    return RecordOutcome::ok({}, row.key);
}

RecordOutcome Seizures::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // Both conditions are needed: the key picks the seizure, and the company keeps a key of
    // another company's record from matching.
    q.prepare(QStringLiteral("delete from HACIZTAKIP where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // The delete takes effect for good here, so any question to the user, such as kDeleteQuestion,
    // has to come before the call.
    unit.commit();
    return RecordOutcome::ok({}, key);
}

shell::PickerDefinition Seizures::pickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("HACİZ TAKIP ARAMA");
    d.table = QStringLiteral("HACIZTAKIP");
    d.keyField = QStringLiteral("KAYITNO");
    // Pattern with grouped thousands and two decimals, given to the two amount columns in the loop
    // below.
    const QString money = QStringLiteral("#,##0.00");
    // The order of this list is the order of the picker's columns. It differs from gridColumns():
    // the document number comes first, and ACIKLAMA, SONUC and KULLANICI are included.
    for (const char* field : {"HACIZEVRAKNO",
                              "BORCLUCARIKOD",
                              "BORCLUCARIUNVAN",
                              "HACIZACIKLAMA",
                              "BORCTUTARI",
                              "HACIZTURU",
                              "HACIZNEDENI",
                              "HACIZEVRAKI",
                              "ICRADAIRESI",
                              "DOSYANO",
                              "AVUKATLIKBUROADI",
                              "AVUKATADI",
                              "BORCLUTCKIMLIKNO",
                              "ALACAKLIADI",
                              "KAYITTARIHI",
                              "ODENENTUTAR",
                              "DIGERHACIZ1",
                              "DIGERHACIZ2",
                              "DIGERHACIZ3",
                              "DIGERHACIZ4",
                              "BANKAREHINI1",
                              "BANKAREHINI2",
                              "MERHALE1",
                              "MERHALE2",
                              "MERHALE3",
                              "MERHALE4",
                              "ACIKLAMA",
                              "OZELKOD1",
                              "OZELKOD2",
                              "OZELKOD3",
                              "SONUC",
                              "EVRAKKAYITNO",
                              "EVRAKTURU",
                              "DEGISTIRMETARIHI",
                              "KULLANICI",
                              "TARIH1",
                              "TARIH2"}) {
        const QString name = QString::fromLatin1(field);
        // Amounts are recognised by name, so another money column added to the list needs a test
        // here to get the pattern.
        const bool amount = name == QLatin1String("BORCTUTARI") || name == QLatin1String("ODENENTUTAR");
        d.columns.append({name, name, amount ? money : QString()});
    }
    // Each of these also appears in the column list above; a column added here should be added
    // there too.
    d.searchColumns = {QStringLiteral("BORCLUCARIUNVAN"), QStringLiteral("BORCLUCARIKOD"),
                       QStringLiteral("HACIZEVRAKNO"),    QStringLiteral("HACIZNEDENI"),
                       QStringLiteral("HACIZTURU"),       QStringLiteral("ALACAKLIADI"),
                       QStringLiteral("DOSYANO")};
    // The search column set at the start, which is one of searchColumns.
    d.searchColumn = QStringLiteral("BORCLUCARIUNVAN");
    // Orders by the key, as list() does, although KAYITNO is not among the columns shown.
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::AsTyped;
    return d;
}

}  // namespace nor::accounts

/*
 * Builds the statements that list and filter one company's document log in EVRAKTAKIBI, and
 * numbers, writes and deletes its rows. list() and filtered() return SQL text with its named
 * parameters and leave running it to the caller. A new entry goes from newEntry() to save(), where
 * key 0 leads to nextNumber(), a generated key and an insert, while another key leads to an
 * update. save() and remove() open a UnitOfWork on the database's default transaction and commit
 * as their last database step. The company code of the login context limits the lists, the
 * numbering and the writes.
 */
#include "documentlog.h"

#include "database.h"
#include "documentnumbers.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Serves both as the last entry of pages() and as the value list() compares with, so both follow a
// change of the text here.
const QString DocumentLog::kAll = QStringLiteral("TÜMÜ");

// The database is held by reference and must outlive this object. The login context is held by
// value.
DocumentLog::DocumentLog(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& DocumentLog::records()
{
    // Built on the first call and shared afterwards, so callers may keep the reference. KAYITNO is
    // handed over as the key and is therefore not among the columns. The time-of-day columns are
    // declared as date columns too, because they hold a full date and time.
    static const columns::TableRecords r(QStringLiteral("EVRAKTAKIBI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             textColumn("GONDERENADI", 60, "Kimden"),
                                             textColumn("GONDERILENADI", 60, "Kime"),
                                             textColumn("GONDERILENFIRMA", 60, "Firma Adı"),
                                             textColumn("GONDERILENADRES", 100, "Adres"),
                                             textColumn("GONDERILENTEL", 30, "Tel"),
                                             textColumn("TESLIMALANADI", 60, "Teslim Alan"),
                                             textColumn("GIDISSEKLI", 20, "Evrak Türü"),
                                             textColumn("ODEMEDURUMU", 20, "Ödeme Şekli"),
                                             textColumn("EVRAKNO", 20, "No"),
                                             dateColumn("ISLEMTARIHI", "Kayıt Tarihi"),
                                             textColumn("KAYITTURU", 30, "Kayıt Türü"),
                                             numberColumn("TURARI", "Tutar"),
                                             dateColumn("GONDERMETARIHI", "Gönderilme Tarihi"),
                                             dateColumn("GONDERMESAATI", "Gönderilme Saati"),
                                             dateColumn("GELISTARIHI", "GelişTarihi"),
                                             dateColumn("GELISSAATI", "Geliş Saati"),
                                             dateColumn("TESLIMTARIHI", "Teslim Tarihi"),
                                             dateColumn("TESLIMSAATI", "Teslim Saati"),
                                             textColumn("ACIKLAMA", 255, "Icerik"),
                                             dateColumn("ISLEMETARIHI", "İşlem Tarihi"),
                                             textColumn("ISLEMYAPILDIMI", 1, "İşlem Yapıldı mı?"),
                                             textColumn("ISLEMYERI", 20, "İşlem Yeri"),
                                             textColumn("ISLEMIYAPAN", 40, "İşlemi Yapan"),
                                         });
    return r;
}

// The first three texts are also the KAYITTURU values that list() binds. nextNumber() takes its
// prefix from the first letter, and F, P, K and T differ; a new page starting with one of them
// would share that page's number series.
QStringList DocumentLog::pages()
{
    return {QStringLiteral("FAX"), QStringLiteral("POSTA"), QStringLiteral("KARGO"), kAll};
}

QStringList DocumentLog::documentKinds()
{
    return {QStringLiteral("FAX"),      QStringLiteral("POSTA"),  QStringLiteral("KARGO"),   QStringLiteral("FATURA"),
            QStringLiteral("İRSALİYE"), QStringLiteral("MAKBUZ"), QStringLiteral("K.KARTI"), QStringLiteral("ÇEK"),
            QStringLiteral("SENET"),    QStringLiteral("FİŞ")};
}

QStringList DocumentLog::payments()
{
    return {QStringLiteral("BİZE AİT"), QStringLiteral("KARŞI TARAF"), QStringLiteral("ÜCRETSİZ"),
            QStringLiteral("BELİRSİZ")};
}

QStringList DocumentLog::places()
{
    return {QStringLiteral("FATURA"),
            QStringLiteral("İRSALİYE"),
            QStringLiteral("SİPARİŞ"),
            QStringLiteral("CARİ"),
            QStringLiteral("ÇEK"),
            QStringLiteral("SENET"),
            QStringLiteral("KASA"),
            QStringLiteral("BANKA"),
            QStringLiteral("ODEME PLANI"),
            QStringLiteral("SÖZLEŞME"),
            QStringLiteral("İNSAN KAYNAKLARI")};
}

columns::ListStatement DocumentLog::list(const QString& page) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from EVRAKTAKIBI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // The early return keeps text and parameters matched: without the KAYITTURU condition there is
    // no :kind to bind.
    if (page == kAll) {
        s.sql += QStringLiteral(" order by ISLEMTARIHI");
        return s;
    }
    s.sql += QStringLiteral(" and KAYITTURU = :kind order by KAYITNO");
    s.params.insert(QStringLiteral("kind"), page);
    return s;
}

// Starts from the company's rows and adds one "and" condition for each filter field that is
// filled. Column names come from the literals in the calls below, while the values the user typed
// travel as bound parameters.
columns::ListStatement DocumentLog::filtered(const DocumentLogFilter& f) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from EVRAKTAKIBI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // Shared by both lambdas, so that the names p0, p1 and so on stay unique across date and text
    // conditions.
    int n = 0;
    // Either end may be missing: only a start gives an open-ended range, and only an end takes
    // everything before it.
    const auto range = [&](const char* column, const QDate& from, const QDate& to) {
        if (from.isValid()) {
            const QString p = QStringLiteral("p%1").arg(n++);
            s.sql += QStringLiteral(" and %1 >= :%2").arg(QLatin1String(column), p);
            s.params.insert(p, QDateTime(from, QTime(0, 0)));
        }
        if (to.isValid()) {
            const QString p = QStringLiteral("p%1").arg(n++);
            s.sql += QStringLiteral(" and %1 < :%2").arg(QLatin1String(column), p);
            // The end day counts in full, because the limit is midnight of the day after. An end
            // of 5 March 2024 becomes "< 6 March 00:00", so a row stamped 5 March 17:30 is still
            // found; "<= 5 March 00:00" would lose it.
            s.params.insert(p, QDateTime(to.addDays(1), QTime(0, 0)));
        }
    };
    const auto equal = [&](const char* column, const QString& value) {
        // Blanks alone count as empty. Otherwise the trimmed text is compared with the whole
        // column value, not with a part of it.
        if (value.trimmed().isEmpty()) return;
        const QString p = QStringLiteral("p%1").arg(n++);
        s.sql += QStringLiteral(" and %1 = :%2").arg(QLatin1String(column), p);
        s.params.insert(p, value.trimmed());
    };
    // With only enteredFrom and place filled, the calls add "and ISLEMTARIHI >= :p0 and ISLEMYERI
    // = :p1".
    range("ISLEMTARIHI", f.enteredFrom, f.enteredTo);
    range("GELISTARIHI", f.receivedFrom, f.receivedTo);
    range("GONDERMETARIHI", f.sentFrom, f.sentTo);
    range("ISLEMETARIHI", f.processedFrom, f.processedTo);
    range("TESLIMTARIHI", f.deliveredFrom, f.deliveredTo);
    equal("TESLIMALANADI", f.receiver);
    equal("ISLEMIYAPAN", f.processor);
    equal("ISLEMYAPILDIMI", f.processed);
    equal("ISLEMYERI", f.place);
    equal("GONDERENADI", f.sender);
    equal("GONDERILENADI", f.addressee);
    equal("GONDERILENFIRMA", f.company);
    equal("KAYITTURU", f.logKind);
    equal("GIDISSEKLI", f.documentKind);
    equal("ODEMEDURUMU", f.payment);
    // The sort order has to come after the last condition, so it cannot be part of the starting
    // text.
    s.sql += QStringLiteral(" order by ISLEMTARIHI");
    return s;
}

// Only fills values in memory. EVRAKNO and the key stay unset until save(), so an entry the user
// abandons uses up no number.
RecordValues DocumentLog::newEntry(const QString& page, const QDateTime& now) const
{
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The date columns get midnight of the day, whereas GELISSAATI below keeps the whole moment.
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("GELISTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("GELISSAATI"), now);
    // save() reads this value back to choose the number's prefix, and list() finds the row by it.
    r.set(QStringLiteral("KAYITTURU"), page);
    r.set(QStringLiteral("ISLEMYAPILDIMI"), QStringLiteral("H"));
    return r;
}

// Locks the series, reads the numbers that carry the prefix and picks the highest in memory. For
// "FAX" on 5 March 2024 the prefix is "F-050324-"; with F-050324-9 and F-050324-10 stored, the
// result is F-050324-11. The comparison is numeric because as text "9" would sort after "10". Call
// it inside the unit of work that also inserts the row.
QString DocumentLog::nextNumber(const QString& page, const QDate& day) const
{
    const QString prefix = page.left(1) + QLatin1Char('-') + day.toString(QStringLiteral("ddMMyy")) + QLatin1Char('-');
    Transaction& tr = m_db.defaultTransaction();
    // A row lock taken on no rows (the day's first entry) holds nothing, and
    // one on rows held by another save fails at once: the numbering takes the
    // one lock of the company's log instead, waits for another user's save
    // and then reads what that save committed.
    data::NumberSeries series;
    series.company = m_ctx.aktifsirketkodu;
    series.name = QStringLiteral("EVRAKTAKIBI");
    series.table = QStringLiteral("EVRAKTAKIBI");
    series.column = QStringLiteral("EVRAKNO");
    data::DocumentNumbers(m_db, tr).lock(series);
    Query q(m_db, tr);
    q.prepare(
        QStringLiteral("select EVRAKNO from EVRAKTAKIBI where SIRKETKODU = :company and EVRAKNO starting "
                       "with :prefix"));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.bind(QStringLiteral("prefix"), prefix);
    q.execute();
    // Stays 0 when the day has no entry yet, which makes the first number 1.
    int highest = 0;
    while (q.next()) {
        bool ok = false;
        // What follows the prefix must be a whole number; an ending such as "12A" fails the
        // conversion and is passed over.
        const int n = q.value(0).toString().mid(prefix.size()).toInt(&ok);
        if (ok && n > highest) highest = n;
    }
    return prefix + QString::number(highest + 1);
}

RecordOutcome DocumentLog::save(RecordValues entry)
{
    Transaction& tr = m_db.defaultTransaction();
    // Opened before nextNumber(), so that the numbering lock covers the insert and lasts until the
    // commit.
    UnitOfWork unit(tr);
    if (entry.key == 0) {
        const QString page = entry.text(QStringLiteral("KAYITTURU"));
        const QDate day = entry.values.value(QStringLiteral("ISLEMTARIHI")).toDateTime().date();
        entry.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        // Number and prefix follow the KAYITTURU and ISLEMTARIHI the entry arrives with. If that
        // date is missing or invalid, today's date goes into the number.
        entry.set(QStringLiteral("EVRAKNO"), nextNumber(page, day.isValid() ? day : QDate::currentDate()));
        entry.key = m_db.genId(tr, QStringLiteral("AUTOINCEVRAKTAKIBI"));
        records().insert(m_db, tr, entry.key, entry);
    } else {
        // An edit can neither move a row to another company nor renumber it. The number therefore
        // stays as first given even when the kind or the entry date is changed later.
        entry.values.remove(QStringLiteral("SIRKETKODU"));
        entry.values.remove(QStringLiteral("EVRAKNO"));
        records().update(m_db, tr, entry, m_ctx.aktifsirketkodu);
    }
    unit.commit();
    // The entry is the method's own copy, so the caller learns a new key only from this outcome.
    // Saving again with key 0 would insert a second row.
    return RecordOutcome::ok({}, entry.key);
}

RecordOutcome DocumentLog::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // The company condition means that a key belonging to another company matches no row.
    q.prepare(QStringLiteral("delete from EVRAKTAKIBI where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    unit.commit();
    return RecordOutcome::ok({}, key);
}

shell::PickerDefinition DocumentLog::pickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Evrak Takibi Arama");
    d.table = QStringLiteral("EVRAKTAKIBI");
    d.keyField = QStringLiteral("KAYITNO");
    // The columns are appended in the order of this list. SIRKETKODU and the processing columns
    // are left out.
    for (const char* field :
         {"GONDERENADI", "GONDERILENADI", "GONDERILENFIRMA", "GONDERILENADRES", "GONDERILENTEL", "TESLIMALANADI",
          "GIDISSEKLI", "ODEMEDURUMU", "EVRAKNO", "ISLEMTARIHI", "KAYITTURU", "TURARI", "GONDERMETARIHI",
          "GONDERMESAATI", "GELISTARIHI", "GELISSAATI", "TESLIMTARIHI", "TESLIMSAATI", "ACIKLAMA"}) {
        const QString name = QString::fromLatin1(field);
        const columns::TableColumn* c = records().column(name);
        // Captions come from records(), so they change in one place; a name not found there is
        // shown as its own caption.
        d.columns.append({name, c ? c->caption : name});
    }
    d.searchColumns = {QStringLiteral("GONDERENADI"),     QStringLiteral("GONDERILENADI"),
                       QStringLiteral("GONDERILENFIRMA"), QStringLiteral("GONDERILENADRES"),
                       QStringLiteral("TESLIMALANADI"),   QStringLiteral("ACIKLAMA"),
                       QStringLiteral("KAYITTURU"),       QStringLiteral("EVRAKNO")};
    d.searchColumn = QStringLiteral("GONDERENADI");
    d.order = QStringLiteral("KAYITNO");
    // The typed text in capitals by Turkish rules (i as İ), the column as stored.
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    return d;
}

}  // namespace nor::messaging

/*
 * Builds, reads, stores and deletes the print orders of the active company in the MAATBAA table. A
 * new order starts in newOrder() with a key already drawn but no row written. takeAccount() copies
 * account card data into that record, and save() then decides between insert and update by looking
 * the key up. The record stays with the caller between these steps, so nothing reaches the
 * database before save(). Writes run in a unit of work on the database's default transaction,
 * which the reads use as well.
 */
#include "printingorders.h"

#include "accountcard.h"
#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Returned by save() as the success message, for a new order as well as a changed one.
const QString PrintingOrders::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");

namespace {

// Both newOrder() and save() draw order keys from this generator, so keys given out early and keys
// given out at save time cannot collide.
const QString kGenerator = QStringLiteral("AUTOINCMAATBAA");

// Midnight of the given day. Order and change dates are stored without a time, so 14:35 on a day
// becomes 00:00 of that day and orders of one day compare as equal.
QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

// Only a reference to the database is kept, so it has to outlive this object. The login context is
// held by value, and its company code limits the queries below.
PrintingOrders::PrintingOrders(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// The one description of the table's columns, used for reading as well as for insert and update. A
// column added to MAATBAA has to be entered here to take part in them.
const columns::TableRecords& PrintingOrders::orders()
{
    // Built once on the first call and shared by all objects of the class, hence the returned
    // const reference stays valid.
    static const columns::TableRecords r(QStringLiteral("MAATBAA"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), ColumnType::Key, 0, {}},
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("SIPARISNO", 20, "Sipariş No"),
                                             dateColumn("SIPARISTARIHI", "Sipariş Tarihi"),
                                             textColumn("ARSIVNO", 20, "Arşiv No"),
                                             textColumn("CARIKOD", 20, "Cari Kodu"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                             textColumn("CARIADRES", 100, "Cari Adres"),
                                             textColumn("VDAIRESINO", 40, "V.Dairesi-No"),
                                             textColumn("TEL", 40, "Tel"),
                                             textColumn("ARACICARIKOD", 20, "Aracı Kodu"),
                                             textColumn("ARACICARIUNVAN", 60, "Aracı Ünvan"),
                                             textColumn("ARACITEL", 40, "Aracı Tel"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             textColumn("OZELKOD", 30, "Özel Kod"),
                                             textColumn("SATISTEMSILCISI", 15, "Satış Temsilcisi"),
                                             textColumn("SIPARISCINSI", 100, "Sipariş Cinsi"),
                                             textColumn("EBAT", 30, "Ebat"),
                                             textColumn("NUSHA", 20, "Nusha"),
                                             textColumn("KAGIT", 30, "Kagıt"),
                                             textColumn("RENK", 20, "Renk"),
                                             textColumn("CILTSEKLI", 20, "Cilt Şekli"),
                                             textColumn("DIGER", 40, "Diğer"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             numberColumn("KATLAMAMIKTAR", "Katlama Miktarı"),
                                             textColumn("SERI", 10, "Seri No"),
                                             textColumn("BASLANGICNO", 20, "Başlangıc No"),
                                             textColumn("BITISNO", 20, "Bitiş No"),
                                             numberColumn("MAALIYETTUTARI", "Maaliyeti"),
                                             numberColumn("ARACITUTARI", "Aracı Tutarı"),
                                             numberColumn("FATURATUTARI", "Fatura Tutarı"),
                                             numberColumn("KARTUTARI", "Karlılık"),
                                             textColumn("ODEMESEKLI", 10, "Ödeme Şekli"),
                                             textColumn("ACIKLAMA", 100, "Acıklama"),
                                             textColumn("GENELACIKLAMA", 200, "Genel Aciklama"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("EVRAKTURU", 5, "Evrak Türü"),
                                             numberColumn("EVRAKKAYITNO", "Evrak Kayıt No"),
                                             numberColumn("TUTAR", "Tutar"),
                                         });
    return r;
}

// The texts offered as payment type. save() does not compare ODEMESEKLI with this list.
QStringList PrintingOrders::paymentTypes()
{
    return {QStringLiteral("NAKIT"),     QStringLiteral("ÇEK"),    QStringLiteral("SENET"),
            QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
            QStringLiteral("ACIK")};
}

// Only builds the statement; the caller runs it. Conditions are appended in step with their
// parameters, so text and bound values always match.
columns::ListStatement PrintingOrders::list(bool ownOnly, const QString& customer) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from MAATBAA where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), storedText(m_ctx.kullanici));
    }
    // With a customer the rows run by order date, and KAYITNO settles the order within one day:
    // two orders of the same date appear as keys 7, 8. Without a customer the highest key comes
    // first.
    if (!customer.isEmpty()) {
        s.sql += QStringLiteral(" and CARIKOD = :customer order by SIPARISTARIHI, KAYITNO");
        s.params.insert(QStringLiteral("customer"), storedText(customer));
    } else {
        s.sql += QStringLiteral(" order by KAYITNO desc");
    }
    return s;
}

// Drawing the key here lets the order number be shown before the first save. A key of 1042 gives
// the number "1042", and an order that is never saved leaves that key unused.
RecordValues PrintingOrders::newOrder(const QDateTime& now) const
{
    RecordValues r;
    r.key = m_db.genId(m_db.defaultTransaction(), kGenerator);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("SIPARISTARIHI"), dayOf(now.date()));
    r.set(QStringLiteral("SIPARISNO"), QString::number(r.key));
    return r;
}

// The company is part of the condition, so a key that belongs to another company gives no record,
// just as an unknown key does.
std::optional<RecordValues> PrintingOrders::order(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from MAATBAA where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return orders().fromQuery(q);
}

// Fills the caller's record in memory only. When no card is found the record is left exactly as it
// was.
bool PrintingOrders::takeAccount(RecordValues& order, qint64 firmaKodu, bool intermediary) const
{
    const auto card = accountCard(m_db, m_ctx.aktifsirketkodu, firmaKodu);
    if (!card) return false;
    const auto text = [&card](const char* c) { return card->value(QLatin1String(c)); };
    // The hyphen is always put in, so a card with neither number yields "-" rather than an empty
    // text.
    const QString telephone = text("TEL1") + QLatin1Char('-') + text("CEP_TEL");
    // The intermediary has its own three columns; returning here keeps the customer's fields
    // untouched.
    if (intermediary) {
        order.set(QStringLiteral("ARACICARIUNVAN"), text("FIRMA_ADI"));
        order.set(QStringLiteral("ARACICARIKOD"), text("CARIKOD"));
        order.set(QStringLiteral("ARACITEL"), telephone);
        return true;
    }
    order.set(QStringLiteral("CARIUNVAN"), text("FIRMA_ADI"));
    order.set(QStringLiteral("CARIKOD"), text("CARIKOD"));
    // Street address, district and province are joined with single spaces into the one address
    // column.
    order.set(QStringLiteral("CARIADRES"), QStringList{text("ADRES"), text("ILCE"), text("IL")}.join(QLatin1Char(' ')));
    order.set(QStringLiteral("VDAIRESINO"), text("V_DAIRESI") + QLatin1Char('-') + text("V_NO"));
    order.set(QStringLiteral("TEL"), telephone);
    order.set(QStringLiteral("SATISTEMSILCISI"), text("ILGILI"));
    return true;
}

// Takes the order by value because it fills in key, company, user and date itself; the caller
// learns the final key from the outcome.
RecordOutcome PrintingOrders::save(RecordValues order, const QDateTime& now)
{
    // Both checks come before the unit of work opens, so these refusals leave the database alone.
    // Each names its column along with the message.
    if (order.isBlank(QStringLiteral("SIPARISNO")))
        return RecordOutcome::refused(QStringLiteral("Siparis no Boş Olamaz.Lütfen Carı Kart Seciniz"),
                                      QStringLiteral("SIPARISNO"));
    if (order.isBlank(QStringLiteral("CARIKOD")))
        return RecordOutcome::refused(QStringLiteral("Müşteri Boş Olamaz"), QStringLiteral("CARIKOD"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // A positive key does not prove a stored row, since newOrder() hands out keys in advance. The
    // lookup decides, and "this->" is needed because the parameter hides the method of the same
    // name.
    const bool stored = order.key > 0 && this->order(order.key).has_value();
    // Reached without a key only by records not made through newOrder(). The lookup above has
    // already settled that such an order is inserted.
    if (order.key <= 0) order.key = m_db.genId(tr, kGenerator);
    order.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The user of an order is kept, so that own-records lists find it.
    order.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    order.set(QStringLiteral("DEGISTIRMETARIHI"), dayOf(now.date()));
    if (stored) {
        RecordValues changed = order;
        // The key and the company identify the row and are not rewritten; the update gets the
        // company as its own argument.
        changed.values.remove(QStringLiteral("KAYITNO"));
        changed.values.remove(QStringLiteral("SIRKETKODU"));
        // No row changed means the order is not this company's. Returning without commit() drops
        // the unit's work.
        if (orders().update(m_db, tr, changed, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(QStringLiteral("Bu Sipariş Bu Şirkete Ait Değil"));
    } else {
        orders().insert(m_db, tr, order.key, order);
    }
    unit.commit();
    return RecordOutcome::ok(kSaved, order.key);
}

RecordOutcome PrintingOrders::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The company condition keeps a key of another company from deleting anything.
    Query::exec(m_db, tr, QStringLiteral("delete from MAATBAA where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

}  // namespace nor::production

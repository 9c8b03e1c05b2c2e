/*
 * Keeps the project cards of SANTIYELER for the logged-in company: lists them, prepares a new one,
 * checks, stores and deletes. A card's PROJENO is what movement, payment and stock rows refer to,
 * so the number has to be filled, unique within the company and unchanged while such rows exist.
 * The number lookups and the writes run on the database's default transaction, and save and remove
 * commit through a UnitOfWork only once their checks have passed. A refusal comes back as a
 * RecordOutcome with its message and, where one box is concerned, that box's column.
 */
#include "sitebook.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString SiteBook::kNumberUsed = QStringLiteral("Aynı Proje Numarasını Veremessiniz");
const QString SiteBook::kNoNumber = QStringLiteral("Proje No Boş Olamaz");
const QString SiteBook::kNoOwner = QStringLiteral("Firma Adı Boş Olamaz");
const QString SiteBook::kNoResponsible = QStringLiteral(" Proje Sorumlusu Boş Olamaz");
const QString SiteBook::kNoName = QStringLiteral("Proje Adı Boş Olamaz");
const QString SiteBook::kHasRows =
    QStringLiteral("Bu Projenin Hareketleri, Hakedişleri veya Stok Hareketleri Var. Proje Numarası Değiştirilemez");
const QString SiteBook::kRemoveHasRows =
    QStringLiteral("Bu Projenin Hareketleri, Hakedişleri veya Stok Hareketleri Var. Proje Silinemez");
const QString SiteBook::kGone = QStringLiteral("Proje bulunamadı: başka bir kullanıcı silmiş olabilir.");

// The database is held by reference and has to outlive the book, while the context and the rights
// are its own copies: a later change to the caller's does not reach it.
SiteBook::SiteBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// Built on the first call and shared from then on, so callers may keep the reference. The key
// column is named apart from the others. The number given with a text column is its width, which
// RecordFields uses to limit typed text and to report text that is too long.
const columns::TableRecords& SiteBook::records()
{
    static const columns::TableRecords records(QStringLiteral("SANTIYELER"), QStringLiteral("KAYITNO"),
                                               {
                                                   textColumn("SIRKETKODU", 10, "Şirket"),
                                                   textColumn("PROJENO", 20, "Proje No"),
                                                   textColumn("PROJEADI", 60, "Proje Adi"),
                                                   textColumn("PROJESAHIBICARIKODU", 20, "Proje Sahibi Kodu"),
                                                   textColumn("PROJESAHIBICARIUNVAN", 60, "Proje Sahibi Adı"),
                                                   dateColumn("BASLAMATARIHI", "Başlama Tarihi"),
                                                   dateColumn("BITISTARIHI", "Bit.Tarihi"),
                                                   textColumn("SANTIYETURU", 30, "Şantiye Türü"),
                                                   textColumn("ISTANIMI", 250, "İş Tanımı"),
                                                   textColumn("ACIKLAMA", 250, "Acıklama"),
                                                   textColumn("OZELKOD1", 40, "Özel Kod 1"),
                                                   textColumn("OZELKOD2", 40, "Özel Kod 2"),
                                                   textColumn("PROJE_ADRESI", 60, "Adresi"),
                                                   textColumn("PROJE_ULKE", 25, "Ülke"),
                                                   textColumn("PROJE_IL", 25, "İl"),
                                                   textColumn("PROJE_ILCE", 25, "İlçe"),
                                                   textColumn("MUHENDIS1", 25, "Muhendis1"),
                                                   textColumn("MUHENDIS2", 25, "Muhendis2"),
                                                   textColumn("YETKILI1", 25, "Yetkili1"),
                                                   textColumn("YRTKILI2", 25, "Yetkili2"),
                                                   textColumn("TEL1", 15, "Tel1"),
                                                   textColumn("TEL2", 15, "Tel2"),
                                                   textColumn("CEPTEL", 15, "Cep Tel"),
                                                   textColumn("EMAIL", 40, "E-mail"),
                                                   textColumn("SANTIYESORUMLUSU", 25, "Proje Sorumlusu"),
                                                   dateColumn("VADETARIHI", "Vade tarihi"),
                                                   textColumn("PARABIRIMI", 5, "Para Birimi"),
                                                   numberColumn("TOPLAMBEDEL", "Toplam Bedel"),
                                                   numberColumn("KDVORANI", "Kdv Orani"),
                                                   numberColumn("HAKEDIS", "Hakedişi"),
                                                   numberColumn("KDVLITUTARI", "Kdvlı Tutar"),
                                                   numberColumn("TAHSILATTUTARI", "Tahsilat Tutarı"),
                                                   numberColumn("KALANTUTAR", "Kalan Tutar"),
                                                   numberColumn("HARCANAN_TUTAR", "Harcanan Tutar"),
                                                   numberColumn("FARKTUTARI", "Fark Tutarı"),
                                                   numberColumn("ORAN", "Oran"),
                                                   numberColumn("ALACAKTUTARI", "Satış Fatura Toplamı"),
                                                   numberColumn("BORCTUTARI", "Gider Fatura Toplamı"),
                                                   numberColumn("NAKLIYETUTARI", "Nakliye Tutarı"),
                                                   numberColumn("MUHTELIFGIDERLER", "Muhtelif"),
                                                   numberColumn("FATURALARTOPLAMTUTARI", "Alım Fatura Toplamı"),
                                                   numberColumn("ISCILIKTUTARI", "İşçilik Toplamı"),
                                                   numberColumn("KARTUTARI", "Kar Tutarı"),
                                                   numberColumn("KARORANI", "Kar Oranı"),
                                                   numberColumn("DOVIZLITURAR", "Dovizli Tutar"),
                                                   numberColumn("DOVIZKURU", "Doviz Kuru"),
                                                   textColumn("DOVIZPARABIRIMI", 5, "Doviz P.B"),
                                                   textColumn("MUHASEBEKODU", 15, "Muhasebe Kodu"),
                                                   textColumn("ODEMESEKLI", 30, "Ödeme Şekli"),
                                                   textColumn("KULLANICI", 10, "Kullanıcı"),
                                                   dateColumn("DEGISTIRMETARIHI", "Kayıt Tarihi"),
                                                   textColumn("KILIT", 1, "Kilit"),
                                               });
    return records;
}

// Only puts the statement together; running it is left to the caller. The company and user go in
// as named parameters, not as part of the text.
columns::ListStatement SiteBook::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from SANTIYELER where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // KENDIKAYDINIGOR narrows the list to the user's own cards, but TAMYETKI outweighs it: a user
    // with both rights gets all the cards of the company.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR) && !m_rights.has(shell::Right::TAMYETKI)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    s.sql += QStringLiteral(" order by KAYITNO");
    return s;
}

// Draws from the same generator as save. A drawn value is not given back, so a new card that is
// abandoned leaves a gap in the keys.
qint64 SiteBook::nextKey() const
{
    return m_db.genId(QStringLiteral("AUTOINCSANTIYELER1"));
}

// Gives the values a new card starts with; nothing is stored until save.
RecordValues SiteBook::newSite(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The key doubles as the proposed project number: key 412 proposes "412". It can be overtyped,
    // or another card may already use it, so checkNew still tests it.
    r.set(QStringLiteral("PROJENO"), QString::number(key));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("TOPLAMBEDEL"), 0.0);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(today, QTime(0, 0)));
    return r;
}

// Tells whether another card of the company has the number. Leaving exceptKey out of the count
// lets a changed card keep its own number; a new card's key matches no stored row, so it is
// compared with all of them.
bool SiteBook::numberTaken(const QString& number, qint64 exceptKey) const
{
    return Query::scalar(m_db, m_db.defaultTransaction(),
                         QStringLiteral("select count(*) from SANTIYELER where PROJENO = :number and SIRKETKODU = "
                                        ":company and KAYITNO <> :key"),
                         {{QStringLiteral("number"), number},
                          {QStringLiteral("company"), m_ctx.aktifsirketkodu},
                          {QStringLiteral("key"), exceptKey}})
               .toLongLong() > 0;
}

// Reads the number from the table, as the row in hand may already hold an edited one.
QString SiteBook::storedNumber(qint64 key) const
{
    return Query::scalar(
               m_db, m_db.defaultTransaction(),
               QStringLiteral("select PROJENO from SANTIYELER where KAYITNO = :key and SIRKETKODU = :company"),
               {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
        .toString();
}

// Looks for rows that refer to the number in three tables, each of which holds it under a column
// name of its own: PROJENO, SANTIYENO and PROJEKODU.
bool SiteBook::hasRows(const QString& number) const
{
    // Without this, rows stored with a blank number would count as belonging to any card that has
    // none.
    if (number.trimmed().isEmpty()) return false;
    // RDB$DATABASE is Firebird's one-row system table, so the three tests come back as a single 1
    // or 0.
    return Query::scalar(
               m_db, m_db.defaultTransaction(),
               QStringLiteral("select iif(exists(select 1 from SANTIYEHAREKET where PROJENO = :number and SIRKETKODU = "
                              ":company) or exists(select 1 from HAKEDIS where SANTIYENO = :number and SIRKETKODU = "
                              ":company) or exists(select 1 from PROJEHAREKET where PROJEKODU = :number and "
                              "SIRKETKODU = :company), 1, 0) from RDB$DATABASE"),
               {{QStringLiteral("number"), number}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
               .toInt() == 1;
}

// Tests a new card in a fixed order and stops at the first failure, so the user gets one message
// at a time. A value of nothing but spaces counts as empty.
RecordOutcome SiteBook::checkNew(const RecordValues& row) const
{
    const QString number = row.text(QStringLiteral("PROJENO")).trimmed();
    if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("PROJENO"));
    if (numberTaken(number, row.key)) return RecordOutcome::refused(kNumberUsed, QStringLiteral("PROJENO"));
    if (row.text(QStringLiteral("PROJESAHIBICARIUNVAN")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoOwner, QStringLiteral("PROJESAHIBICARIUNVAN"));
    if (row.text(QStringLiteral("SANTIYESORUMLUSU")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoResponsible, QStringLiteral("SANTIYESORUMLUSU"));
    if (row.text(QStringLiteral("PROJEADI")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoName, QStringLiteral("PROJEADI"));
    return RecordOutcome::ok();
}

// A new card has to pass all of checkNew, a changed one only the tests on its number, so a stored
// card without an owner, a responsible person or a name can still be changed. Each refusal returns
// before the commit.
RecordOutcome SiteBook::save(RecordValues row, bool isNew)
{
    Transaction& tr = m_db.defaultTransaction();
    if (isNew) {
        // Checked before the UnitOfWork opens, so a refused card draws no key and starts no write.
        const RecordOutcome checked = checkNew(row);
        if (!checked.done()) return checked;
        UnitOfWork unit(tr);
        // A key already drawn through nextKey is kept; only 0 or less draws a new one.
        if (row.key <= 0) row.key = m_db.genId(tr, QStringLiteral("AUTOINCSANTIYELER1"));
        // Set from the login whatever the row holds, so a new card lands in the company that is
        // open.
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        records().insert(m_db, tr, row.key, row);
        unit.commit();
        // Hands the key back, because row is a copy and the caller would not see one drawn here.
        return RecordOutcome::ok({}, row.key);
    }
    // A changed card keeps a number the other rows can find it by.
    const QString number = row.text(QStringLiteral("PROJENO")).trimmed();
    if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("PROJENO"));
    if (numberTaken(number, row.key)) return RecordOutcome::refused(kNumberUsed, QStringLiteral("PROJENO"));
    UnitOfWork unit(tr);
    // Has to be read before the update, which would overwrite it.
    const QString before = storedNumber(row.key).trimmed();
    // Only a change of number is held back: a card stored as "412" with a stock row under "412"
    // cannot become "500", but its other values can change. A card stored without a number can be
    // given one, since hasRows is false for a blank.
    if (before != number && hasRows(before)) return RecordOutcome::refused(kHasRows, QStringLiteral("PROJENO"));
    RecordValues change = row;
    // The company is left out of the changes, so an edit does not move the card to another one.
    change.values.remove(QStringLiteral("SIRKETKODU"));
    // No row updated means that the company no longer has a card with this key.
    if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0) return RecordOutcome::refused(kGone);
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

// Deletes a card only while no other rows refer to its number. The number is looked up by key, so
// one that was typed in a window but not saved plays no part in the check.
RecordOutcome SiteBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The site's movements, payments and stock rows would be left pointing
    // at a number no card holds any more.
    if (hasRows(storedNumber(key).trimmed())) return RecordOutcome::refused(kRemoveHasRows);
    // With the company in the condition, a key that belongs to another company's card deletes
    // nothing.
    Query::exec(m_db, tr, QStringLiteral("delete from SANTIYELER where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::contracts

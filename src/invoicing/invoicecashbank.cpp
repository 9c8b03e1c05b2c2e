/*
 * Maintains an invoice's cash and bank ledger rows by deleting them as a set and writing them one
 * at a time. The inserts store the invoice key, company and document kind, and the deletes search
 * by the same three values, so both sides must change together. An insert does not look for
 * earlier rows: a caller posting an invoice again removes first, or its amounts stand twice.
 * Nothing is committed here; the owner of the transaction decides that.
 */
#include "invoicecashbank.h"

#include "cashbookrow.h"
#include "database.h"
#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::invoicing {
namespace {

using columns::dateValue;
using columns::storedText;

// The EVRAKKAYITNO index finds one document's rows; company and kind narrow them.
const QString kCashLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakturu = :evrakturu");
// The bank table holds the document kind in evrakcinsi, not evrakturu, so the two conditions
// cannot be swapped.
const QString kBankLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

// The 22 columns and 22 placeholders stand in the same order. A new column needs an entry in both
// lists and a bind in insertBank.
const QString kInsertBank = QStringLiteral(
    "insert into banka (kayitno, parabirimi, bankakodu, bankaadi, sirketkodu, evrakno, islemtarihi, carikod, "
    "cariunvan, islemturu, islemcinsi, giris, cikis, degistirmetarihi, kullanici, aciklama, tutar, evrakkayitno, "
    "evrakcinsi, vadetarihi, ozelkod1, satistemsilcisi) values (:kayitno, :parabirimi, :bankakodu, :bankaadi, "
    ":sirketkodu, :evrakno, :islemtarihi, :carikod, :cariunvan, :islemturu, :islemcinsi, :giris, :cikis, "
    ":degistirmetarihi, :kullanici, :aciklama, :tutar, :evrakkayitno, :evrakcinsi, :vadetarihi, :ozelkod1, "
    ":satistemsilcisi)");

}  // namespace

// Database and transaction are held by reference and must outlive this object. Company, user and
// day stay as they were at construction for all rows written through it.
InvoiceCashBank::InvoiceCashBank(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// A result of 0 means the invoice had no cash rows and is not an error. The key is bound as a
// double, which holds whole numbers exactly up to 9007199254740992.
qint64 InvoiceCashBank::removeCash(qint64 invoiceKey)
{
    return Query::exec(m_db, m_tr, QStringLiteral("delete from kasa") + kCashLink,
                       {{QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey)},
                        {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                        {QStringLiteral("evrakturu"), kDocumentKind}});
}

qint64 InvoiceCashBank::removeBank(qint64 invoiceKey)
{
    return Query::exec(m_db, m_tr, QStringLiteral("delete from banka") + kBankLink,
                       {{QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey)},
                        {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                        {QStringLiteral("evrakcinsi"), kDocumentKind}});
}

// Takes amounts, texts and the transaction date from the caller's row, but sets key, company,
// user, change date, lock and invoice link itself.
qint64 InvoiceCashBank::insertCash(qint64 invoiceKey, const CashRow& r)
{
    accounts::CashBookRow row;
    // Drawn before the insert, so the new key can be returned without reading the row back.
    row.kayitno = m_db.genId(m_tr, QStringLiteral("AUTOINCKASA"));
    row.sirketkodu = m_context.sirketkodu;
    row.kasaadi = r.KASAADI;
    row.kasakodu = r.KASAKODU;
    row.evrakno = r.EVRAKNO;
    row.carikod = r.CARIKOD;
    row.cariunvan = r.CARIUNVAN;
    row.islemcinsi = r.ISLEMCINSI;
    row.islemtarihi = r.ISLEMTARIHI;
    row.muhasebekodu = r.MUHASEBEKODU;
    row.tutar = r.TUTAR;
    row.parabirimi = r.PARABIRIMI;
    row.islemturu = r.ISLEMTURU;
    row.gelir = r.GELIR;
    row.gider = r.GIDER;
    row.aciklama = r.ACIKLAMA;
    row.evrakkayitno = invoiceKey;
    row.evrakturu = kDocumentKind;
    row.ozelkod1 = r.OZELKOD1;
    row.kilit = accounts::lock::kOpen;
    row.kullanici = m_context.kullanici;
    row.satistemsilcisi = r.SATISTEMSILCISI;
    // The change date is stored at midnight: it tells the day, not the hour.
    row.degistirmetarihi = QDateTime(m_context.today, QTime(0, 0));
    accounts::insertCashBookRow(m_db, m_tr, row);
    return row.kayitno;
}

qint64 InvoiceCashBank::insertBank(qint64 invoiceKey, const BankRow& r)
{
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCBANKA"));
    Query q(m_db, m_tr);
    q.prepare(kInsertBank);
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("parabirimi"), storedText(r.PARABIRIMI, 5));
    q.bind(QStringLiteral("bankakodu"), storedText(r.BANKAKODU, 10));
    q.bind(QStringLiteral("bankaadi"), storedText(r.BANKAADI, 20));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("evrakno"), storedText(r.EVRAKNO, 10));
    q.bind(QStringLiteral("islemtarihi"), dateValue(r.ISLEMTARIHI));
    q.bind(QStringLiteral("carikod"), storedText(r.CARIKOD, 10));
    q.bind(QStringLiteral("cariunvan"), storedText(r.CARIUNVAN, 60));
    q.bind(QStringLiteral("islemturu"), storedText(r.ISLEMTURU, 15));
    q.bind(QStringLiteral("islemcinsi"), storedText(r.ISLEMCINSI, 15));
    q.bind(QStringLiteral("giris"), r.GIRIS);
    q.bind(QStringLiteral("cikis"), r.CIKIS);
    q.bind(QStringLiteral("degistirmetarihi"), m_context.today);
    q.bind(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
    q.bind(QStringLiteral("aciklama"), storedText(r.ACIKLAMA, 40));
    q.bind(QStringLiteral("tutar"), r.TUTAR);
    // With sirketkodu, this and the next bind form the link removeBank searches by; another value
    // in one of them would leave the row behind on a delete.
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey));
    q.bind(QStringLiteral("evrakcinsi"), kDocumentKind);
    q.bind(QStringLiteral("vadetarihi"), dateValue(r.VADETARIHI));
    q.bind(QStringLiteral("ozelkod1"), storedText(r.OZELKOD1, 25));
    q.bind(QStringLiteral("satistemsilcisi"), storedText(r.SATISTEMSILCISI, 20));
    q.execute();
    return key;
}

}  // namespace nor::invoicing

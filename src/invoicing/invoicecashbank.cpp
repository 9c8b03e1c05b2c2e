#include "invoicecashbank.h"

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
const QString kBankLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

const QString kInsertCash = QStringLiteral(
    "insert into kasa (kayitno, kasaadi, kasakodu, evrakno, carikod, cariunvan, islemcinsi, islemtarihi, "
    "muhasebekodu, tutar, parabirimi, islemturu, gelir, gider, aciklama, sirketkodu, evrakkayitno, evrakturu, "
    "ozelkod1, kilit, kullanici, satistemsilcisi, degistirmetarihi) values (:kayitno, :kasaadi, :kasakodu, :evrakno, "
    ":carikod, :cariunvan, :islemcinsi, :islemtarihi, :muhasebekodu, :tutar, :parabirimi, :islemturu, :gelir, :gider, "
    ":aciklama, :sirketkodu, :evrakkayitno, :evrakturu, :ozelkod1, :kilit, :kullanici, :satistemsilcisi, "
    ":degistirmetarihi)");

const QString kInsertBank = QStringLiteral(
    "insert into banka (kayitno, parabirimi, bankakodu, bankaadi, sirketkodu, evrakno, islemtarihi, carikod, "
    "cariunvan, islemturu, islemcinsi, giris, cikis, degistirmetarihi, kullanici, aciklama, tutar, evrakkayitno, "
    "evrakcinsi, vadetarihi, ozelkod1, satistemsilcisi) values (:kayitno, :parabirimi, :bankakodu, :bankaadi, "
    ":sirketkodu, :evrakno, :islemtarihi, :carikod, :cariunvan, :islemturu, :islemcinsi, :giris, :cikis, "
    ":degistirmetarihi, :kullanici, :aciklama, :tutar, :evrakkayitno, :evrakcinsi, :vadetarihi, :ozelkod1, "
    ":satistemsilcisi)");

}  // namespace

InvoiceCashBank::InvoiceCashBank(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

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

qint64 InvoiceCashBank::insertCash(qint64 invoiceKey, const CashRow& r)
{
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCKASA"));
    Query q(m_db, m_tr);
    q.prepare(kInsertCash);
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("kasaadi"), storedText(r.KASAADI, 20));
    q.bind(QStringLiteral("kasakodu"), storedText(r.KASAKODU, 15));
    q.bind(QStringLiteral("evrakno"), storedText(r.EVRAKNO, 10));
    q.bind(QStringLiteral("carikod"), storedText(r.CARIKOD, 10));
    q.bind(QStringLiteral("cariunvan"), storedText(r.CARIUNVAN, 60));
    q.bind(QStringLiteral("islemcinsi"), storedText(r.ISLEMCINSI, 15));
    q.bind(QStringLiteral("islemtarihi"), dateValue(r.ISLEMTARIHI));
    q.bind(QStringLiteral("muhasebekodu"), storedText(r.MUHASEBEKODU, 15));
    q.bind(QStringLiteral("tutar"), r.TUTAR);
    q.bind(QStringLiteral("parabirimi"), storedText(r.PARABIRIMI, 5));
    q.bind(QStringLiteral("islemturu"), storedText(r.ISLEMTURU, 10));
    q.bind(QStringLiteral("gelir"), r.GELIR);
    q.bind(QStringLiteral("gider"), r.GIDER);
    q.bind(QStringLiteral("aciklama"), storedText(r.ACIKLAMA, 40));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey));
    q.bind(QStringLiteral("evrakturu"), kDocumentKind);
    q.bind(QStringLiteral("ozelkod1"), storedText(r.OZELKOD1, 25));
    q.bind(QStringLiteral("kilit"), accounts::lock::kOpen);
    q.bind(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
    q.bind(QStringLiteral("satistemsilcisi"), storedText(r.SATISTEMSILCISI, 20));
    q.bind(QStringLiteral("degistirmetarihi"), m_context.today);
    q.execute();
    return key;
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
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(invoiceKey));
    q.bind(QStringLiteral("evrakcinsi"), kDocumentKind);
    q.bind(QStringLiteral("vadetarihi"), dateValue(r.VADETARIHI));
    q.bind(QStringLiteral("ozelkod1"), storedText(r.OZELKOD1, 25));
    q.bind(QStringLiteral("satistemsilcisi"), storedText(r.SATISTEMSILCISI, 20));
    q.execute();
    return key;
}

}  // namespace nor::invoicing

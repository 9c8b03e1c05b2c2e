#include "invoicenewaccount.h"

#include "accountcard.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"
#include "unitofwork.h"

namespace nor::invoicing {

const QString InvoiceNewAccount::kLabel = QStringLiteral("Bilgileri Kaydet");
const QString InvoiceNewAccount::kHint = QStringLiteral("Yeni Cari Kart Bilgilerini  Kaydetmek için Buraya Tıklayın");
const QString InvoiceNewAccount::kTooLong =
    QStringLiteral("Carı Kod En Fazla 10 Karakter Olabilir. Lütfen Daha Kısa Bir Carı Kod Giriniz");

InvoiceNewAccount::InvoiceNewAccount(Database& db, Transaction& tr, QString company, QDate today)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_today(today)
{}

QString InvoiceNewAccount::refusal(const NewAccountFields& f)
{
    const QString code = storedForm(f.carikod);
    if (code.isEmpty()) return accounts::cardtext::kCodeEmpty;
    if (storedForm(f.unvan).isEmpty()) return accounts::cardtext::kTitleEmpty;
    // A longer code would be cut and name another card.
    if (code.size() > kCodeWidth) return kTooLong;
    const qint64 used = Query::scalar(m_db, m_tr,
                                      QStringLiteral("select count(*) from firmalar where carikod = :c and "
                                                     "sirketkodu = :s"),
                                      {{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_company)}})
                            .toLongLong();
    return used > 0 ? accounts::cardtext::kCodeUsedNew : QString();
}

qint64 InvoiceNewAccount::create(const NewAccountFields& f, const QString& currency)
{
    UnitOfWork unit(m_tr);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
    Query::exec(
        m_db, m_tr,
        QStringLiteral("insert into firmalar (firma_kodu, kayit_tarihi, sirketkodu, carikod, firma_adi, adres, "
                       "v_dairesi, v_no, il, ilce, ilgili, caridurumu, kayitturu, ulke, musteritipi, kreditutari, "
                       "iskontoorani, karorani, kdvorani, vadegunsayisi, odenmemisevraktutari, hesapparabirimi, "
                       "chesapturu, fkapaliacik, otostokkodu, satisfiyatituru, alisfiyatituru, kilit) values (:key, "
                       ":today, :company, :code, :title, :address, :office, :taxno, :province, :district, :rep, "
                       "'AKTİF', 'CARI KART', 'Türkiye', 'ALICI', 0, 0, 0, 0, 0, 0, :currency, 'ACIK', 'ACIK', "
                       "NULL, 'SATISFIYATI1', 'ALISFIYATI1', 'H')"),
        {{QStringLiteral("key"), key},
         {QStringLiteral("today"), m_today},
         {QStringLiteral("company"), shell::sqlValue(m_company)},
         {QStringLiteral("code"), storedText(f.carikod, kCodeWidth)},
         {QStringLiteral("title"), storedText(f.unvan, 60)},
         {QStringLiteral("address"), storedText(f.adres, 70)},
         {QStringLiteral("office"), storedText(f.vdairesi, 20)},
         {QStringLiteral("taxno"), storedText(f.vno, 20)},
         {QStringLiteral("province"), storedText(f.il, 20)},
         {QStringLiteral("district"), storedText(f.ilce, 20)},
         {QStringLiteral("rep"), storedText(f.ilgili, 25)},
         {QStringLiteral("currency"), storedText(currency, 5)}});
    unit.commit();
    return key;
}

}  // namespace nor::invoicing

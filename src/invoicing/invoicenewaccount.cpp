/*
 * Makes an account card from the fields of an invoice header in two separate steps. refusal tests
 * the fields and returns the first reason against them, and create writes the card without testing
 * again. A caller must therefore get an empty refusal for the same fields before it calls create.
 * Both work on the company and transaction given to the constructor.
 */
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

// The tests on the text come first and the database is asked last, so an empty or overlong code
// costs no query.
QString InvoiceNewAccount::refusal(const NewAccountFields& f)
{
    // Emptiness, width and lookup all use the stored form rather than the typed text: 10
    // characters pass, 11 are refused.
    const QString code = storedForm(f.carikod);
    if (code.isEmpty()) return accounts::cardtext::kCodeEmpty;
    if (storedForm(f.unvan).isEmpty()) return accounts::cardtext::kTitleEmpty;
    // A longer code would be cut and name another card.
    if (code.size() > kCodeWidth) return kTooLong;
    // The count is limited to this company, so the same code in another company is no obstacle.
    const qint64 used = Query::scalar(m_db, m_tr,
                                      QStringLiteral("select count(*) from firmalar where carikod = :c and "
                                                     "sirketkodu = :s"),
                                      {{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_company)}})
                            .toLongLong();
    return used > 0 ? accounts::cardtext::kCodeUsedNew : QString();
}

qint64 InvoiceNewAccount::create(const NewAccountFields& f, const QString& currency)
{
    // The commit stands after the insert; an exception from drawing the key or inserting leaves
    // before reaching it.
    UnitOfWork unit(m_tr);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
    // The card is written by the accounts' own column list, which cuts each
    // text to its column.
    columns::RecordValues card;
    // Columns the invoice header cannot supply get fixed starting values here: an active buyer,
    // zero amounts and rates, the first sales and purchase price. OTOSTOKKODU is set to null
    // explicitly.
    const QList<std::pair<const char*, QVariant>> values = {
        {"KAYIT_TARIHI", m_today},
        {"SIRKETKODU", shell::sqlValue(m_company)},
        {"CARIKOD", f.carikod},
        {"FIRMA_ADI", f.unvan},
        {"ADRES", f.adres},
        {"V_DAIRESI", f.vdairesi},
        {"V_NO", f.vno},
        {"IL", f.il},
        {"ILCE", f.ilce},
        {"ILGILI", f.ilgili},
        {"CARIDURUMU", QStringLiteral("AKTİF")},
        {"KAYITTURU", QStringLiteral("CARI KART")},
        {"ULKE", QStringLiteral("Türkiye")},
        {"MUSTERITIPI", QStringLiteral("ALICI")},
        {"KREDITUTARI", 0.0},
        {"ISKONTOORANI", 0.0},
        {"KARORANI", 0.0},
        {"KDVORANI", 0.0},
        {"VADEGUNSAYISI", 0.0},
        {"ODENMEMISEVRAKTUTARI", 0.0},
        {"HESAPPARABIRIMI", currency},
        {"CHESAPTURU", QStringLiteral("ACIK")},
        {"FKAPALIACIK", QStringLiteral("ACIK")},
        {"OTOSTOKKODU", QVariant()},
        {"SATISFIYATITURU", QStringLiteral("SATISFIYATI1")},
        {"ALISFIYATITURU", QStringLiteral("ALISFIYATI1")},
        {"KILIT", QStringLiteral("H")},
    };
    for (const auto& [column, value] : values) card.set(QString::fromLatin1(column), value);
    accounts::accountCards().insert(m_db, m_tr, key, card);
    unit.commit();
    return key;
}

}  // namespace nor::invoicing

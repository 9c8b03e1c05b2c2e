/*
 * Duplicates FIRMALAR rows with a single "insert ... select", so the card's values stay inside the
 * database and only the new key, the target company and the old key are bound. The statement text
 * depends on whether balances are carried; it is prepared at the first copy and reused while that
 * choice stays the same. Nothing here starts or commits a transaction, and the database and
 * transaction are held by reference, so both must outlive the object.
 */
#include "accountcardcopy.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::accounts {

namespace {

// The columns copied as they are (texts and dates, empty stays empty), and
// the numbers whose empty value becomes 0.
const char* const kCopied =
    "CARIKOD, FIRMA_ADI, FIRMA_ADI2, ADRES, POSTA_KODU, TEL1, TEL2, FAX_TEL, TEL3, CEP_TEL, E_MAIL, V_DAIRESI, V_NO, "
    "WEB_ADRESI, NOTU, KAYIT_TARIHI, IL, ILCE, ULKE, ILGILI, TEL_ALAN_KODU, YETKILI1, YETKILI2, YETKILI3, OZELKOD1, "
    "OZELKOD2, OZELKOD3, CARIDURUMU, KAYITTURU, ISKONTOORANI, KREDITUTARI, BANKA, HESAPNO, MUSTERITIPI, MUHASEBEKODU, "
    "TCKIMLIKNO, FKAPALIACIK, CHESAPTURU, HESAPPARABIRIMI, YETKILICEPNO, OTOSTOKKODU, KILIT, ALIMMUHASEBEKODU, "
    "SATISFIYATITURU, ALISFIYATITURU, SEVKADRESI, YETKILIEMAILI, SEKTOR, SIFRE, KULLANICI, IBANNO, DOGUMTARIHI, "
    "EVLILIKYILDONUMU, VADETARIHI, MUTABAKATTARIHI, DEGISTIRMETARIHI";
const char* const kZeroed[] = {"KDVORANI", "VADEGUNSAYISI", "KARORANI"};

}  // namespace

AccountCardCopy::AccountCardCopy(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Defined here because the header only forward-declares Query, and unique_ptr needs the full type
// to delete it.
AccountCardCopy::~AccountCardCopy() = default;

QString AccountCardCopy::copiedColumns()
{
    return QLatin1String(kCopied);
}

qint64 AccountCardCopy::removeCompany(const QString& company)
{
    return Query::exec(m_db, m_tr, QStringLiteral("delete from FIRMALAR where SIRKETKODU = :s"),
                       {{QStringLiteral("s"), company}});
}

qint64 AccountCardCopy::copy(qint64 sourceKey, const QString& company, bool carryBalances)
{
    // Copying many cards with one choice prepares once; alternating between true and false
    // prepares again at each change.
    if (!m_copy || m_copyCarries != carryBalances) {
        m_copy = std::make_unique<Query>(m_db, m_tr);
        m_copy->prepare(statement(carryBalances));
        m_copyCarries = carryBalances;
    }
    // The key is drawn before the insert so that it can be both bound and returned.
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
    m_copy->bind(QStringLiteral("yeni"), key);
    m_copy->bind(QStringLiteral("s"), company);
    m_copy->bind(QStringLiteral("eski"), sourceKey);
    m_copy->execute();
    return key;
}

QString AccountCardCopy::statement(bool carryBalances)
{
    // Both lists are filled in one loop, so column and expression keep the same place: KDVORANI
    // receives coalesce(KDVORANI, 0).
    QStringList zeroedColumns;
    QStringList zeroed;
    for (const char* c : kZeroed) {
        zeroedColumns << QLatin1String(c);
        zeroed << QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(c));
    }
    // Every column name is one of the fixed lists above; the values are bound.
    return QStringLiteral(
               "insert into FIRMALAR (FIRMA_KODU, SIRKETKODU, %1, %2, BORC, ALACAK, BAKIYE, DURUM) "
               "select cast(:yeni as integer), cast(:s as varchar(10)), %1, %3, %4 from FIRMALAR where "
               "FIRMA_KODU = :eski")
        .arg(QLatin1String(kCopied), zeroedColumns.join(QStringLiteral(", ")), zeroed.join(QStringLiteral(", ")),
             carryBalances ? QStringLiteral("coalesce(BORC, 0), coalesce(ALACAK, 0), coalesce(BAKIYE, 0), DURUM")
                           : QStringLiteral("0, 0, 0, 'S'"));
}

}  // namespace nor::accounts

/*
 * Supplies the grouped queries behind the customer analysis and the rule on who may see them. A
 * fixed table holds caption and SQL for each set, indexed by the Set enum, and statement() joins
 * the chosen text with the company, account and currency to bind. Nothing is run here, and
 * statement() does not check rights, so a caller has to ask mayAnalyse() first.
 */
#include "customeranalysis.h"

namespace nor::accounts {

namespace {

// One entry of the table below, whose order has to follow the Set enum because the enum value is
// the index. An entry left out at the end would hold null pointers and give an empty caption and
// an empty statement.
struct SetText {
    const char* caption;
    const char* sql;
};

// Each set's grouped sums; :company, :currency and :account are bound.
const SetText kSets[CustomerAnalysis::SetCount] = {
    {"Senet Durumu",
     "select ODEMEDURUMU as SENETDURUMU, count(*) as ADET, sum(VADELITUTAR) as TOPLAMI from SENETLER "
     "where SIRKETKODU = :company and PARABIRIMI = :currency and GIRISCARIKODU = :account "
     "group by ODEMEDURUMU"},
    {"Çek Durumu",
     "select ODEMEDURUMU as CEKDURUMU, count(*) as ADET, sum(VADELITUTAR) as TOPLAMI from CEKLER "
     "where SIRKETKODU = :company and PARABIRIMI = :currency and GIRISCARIKODU = :account "
     "group by ODEMEDURUMU"},
    {"Kasa İşlem Türü",
     "select ISLEMTURU, count(*) as ADET, sum(TUTAR) as TOPLAMI from KASA "
     "where SIRKETKODU = :company and PARABIRIMI = :currency and CARIKOD = :account group by ISLEMTURU"},
    {"Banka İşlem Türü",
     "select ISLEMTURU, count(*) as ADET, sum(TUTAR) as TOPLAMI from BANKA "
     "where SIRKETKODU = :company and PARABIRIMI = :currency and CARIKOD = :account group by ISLEMTURU"},
    // The company first: so the engine walks the (company, account, kind) index alone.
    {"Cari Hareket Durumu  ",
     "select ISLEMTURU as ACIKLAMA, count(*) as ADET, sum(BORC) as TOPLAM_BORC, sum(ALACAK) as TOPLAM_ALACAK, "
     "sum(BORC) - sum(ALACAK) as BAKIYE from CARI_HAREKET "
     "where SIRKETKODU = :company and CARIKOD = :account and PARABIRIMI = :currency group by ISLEMTURU"},
    {" Fatura Durumu  ",
     "select FATURATURU, count(*) as ADET, sum(GENELTOPLAM) as TOPLAMI from FATURA "
     "where SIRKETKODU = :company and DOVIZPARABIRIMI = :currency and CARIKOD = :account group by FATURATURU"},
    {" Aylara Göre Fatura Hareketleri ",
     "select extract(year from FATURATARIHI) as YIL, extract(month from FATURATARIHI) as AYLAR, "
     "sum(GENELTOPLAM) as TGENEL, count(*) as ADET, sum(KDVTUTARI) as TKDV, sum(NETTUTAR) as TTUTAR, "
     "max(DOVIZPARABIRIMI) as PARABIRIMI from FATURA "
     "where SIRKETKODU = :company and DOVIZPARABIRIMI = :currency and CARIKOD = :account "
     "group by 1, 2 order by 1, 2"},
};

}  // namespace

CustomerAnalysis::CustomerAnalysis(QString company) : m_company(std::move(company)) {}

// The first right is needed for every card, so a user holding only OZELYETKI2 is refused. The card
// kind is compared without surrounding blanks but with case: " PERSONEL " counts as staff,
// "Personel" does not.
bool CustomerAnalysis::mayAnalyse(const shell::Rights& rights, const QString& kayitturu)
{
    if (!rights.has(shell::Right::OZELYETKI1)) return false;
    return kayitturu.trimmed() != QLatin1String("PERSONEL") || rights.has(shell::Right::OZELYETKI2);
}

// The index is not checked: SetCount is the size of the table, not a set.
QString CustomerAnalysis::caption(Set set)
{
    return QString::fromUtf8(kSets[set].caption);
}

columns::ListStatement CustomerAnalysis::statement(Set set, const QString& carikod, const QString& currency) const
{
    columns::ListStatement s;
    s.sql = QString::fromUtf8(kSets[set].sql);
    // All the statements use the same three parameter names, whatever column they compare them
    // with, so one block of inserts serves every set.
    s.params.insert(QStringLiteral("company"), m_company);
    s.params.insert(QStringLiteral("currency"), currency);
    s.params.insert(QStringLiteral("account"), carikod);
    return s;
}

}  // namespace nor::accounts

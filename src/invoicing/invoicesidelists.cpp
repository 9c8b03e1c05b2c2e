/*
 * Composes the SQL and parameters for the lists around the invoice window; nothing is executed
 * here. side and tab build small parameter sets from the context, and the chosen case joins its
 * text with the set holding just the names that text uses. search reuses the stock columns with a
 * name condition. A tab that needs an invoice key or an account still returns its statement when
 * that is missing, but with listed false, so the caller must check the flag before running it.
 */
#include "invoicesidelists.h"

#include "sqltext.h"

#include <QLocale>

namespace nor::invoicing {

namespace {

// Ends inside the where clause, so that side can add an order and search can add a further
// condition. Both lists thereby return the same columns in the same order.
const QString kStockColumns = QStringLiteral(
    "select MALZEMEADI, STOKNO, KALANSTOKMIKTARI, SATISFIYATI1, ALISFIYATI1, MARKA, GRUPKODU, URETICI, PARABIRIMI, "
    "KDV, BIRIM, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, SATISFIYATI5, ALISFIYATI2, ALISFIYATI3, ALISFIYATI4, "
    "ALISFIYATI5, IKINCIBIRIM, BIRIMCARPANI from STOK where SIRKETKODU = :s");

// Needs both :s and :c bound; the per-stock list narrows it by appending one more condition.
const QString kMovementColumns = QStringLiteral(
    "select MALZEMEADI, STOKNO, MARKA, GRUPKODU, ISLEMTARIHI, ISLEMTURU, GIRISMIKTAR, GIRISIBIRIMFIYAT, GIRISTUTAR, "
    "CIKISMIKTAR, CIKISBIRIMFIYAT, CIKISTUTAR, KDVORANI from STOKHAREKETI where SIRKETKODU = :s and CARIKODU = :c");

QVariant value(const QString& text)
{
    return shell::sqlValue(text);
}

}  // namespace

QStringList InvoiceSideLists::sideCaptions()
{
    return {QStringLiteral("Stok"), QStringLiteral("S.Fat.Har"), QStringLiteral("Cari-Stok Har."),
            QStringLiteral("Stok-Cari Har."), QStringLiteral("Stk.Ort")};
}

// listed is left at its default of true for all five lists, so an empty account or stock code
// still gives a statement to run.
SideListStatement InvoiceSideLists::side(SideList list, const SideListContext& c)
{
    const QVariantHash company{{QStringLiteral("s"), value(c.company)}};
    QVariantHash byAccount = company;
    byAccount.insert(QStringLiteral("c"), value(c.account));
    switch (list) {
        case SideList::Stok:
            return {QStringLiteral("Stok Listesi"), kStockColumns + QStringLiteral(" order by MALZEMEADI desc"),
                    company};
        case SideList::SonFaturaHareketleri:
            return {QStringLiteral("Son Fatura Hareketleri"),
                    QStringLiteral("select STOKADI, STOKKODU, MIKTAR, BIRIMFIYATI, BIRIM, PARABIRIMI, FATURANO, "
                                   "FATURATARIHI, CARIKOD, MARKA, GRUPKODU, URETICI, ISKONTOORANI, KDVORANI, TUTAR, "
                                   "DOVIZKURU, TOPLAMTUTAR, ISKONTOORANI2, IKINCIBIRIM, BIRIMCARPANI, OZELALAN "
                                   "from FATURAHAREKETI where SIRKETKODU = :s order by KAYITNO desc"),
                    company};
        case SideList::CariStokHareketleri:
            return {QStringLiteral("Bu Carinin Stok Hareketleri"),
                    kMovementColumns + QStringLiteral(" order by ISLEMTARIHI"), byAccount};
        case SideList::StokCariHareketleri: {
            QVariantHash params = byAccount;
            // Here :k is the stock code, while in tab the same name carries the invoice key.
            params.insert(QStringLiteral("k"), value(c.stockCode));
            return {QStringLiteral("Bu Stoğun Bu Carideki Hareketleri"),
                    kMovementColumns + QStringLiteral(" and STOKNO = :k order by ISLEMTARIHI"), params};
        }
        case SideList::StokOrtalamalari: {
            QVariantHash params = company;
            params.insert(QStringLiteral("t"), value(c.invoiceKind));
            // "order by 2" refers to the second column, ADET, so the stocks with the most lines of
            // this kind come first; moving the columns would change the sort.
            return {QStringLiteral("Stok Ortalamaları"),
                    QStringLiteral("select STOKADI, count(STOKADI) ADET, STOKKODU, avg(TUTAR) ORTALAMA, max(TUTAR) "
                                   "EN_YUKSEK, min(TUTAR) EN_DUSUK from FATURAHAREKETI where SIRKETKODU = :s and "
                                   "FATURATURU = :t group by STOKADI, STOKKODU order by 2 desc"),
                    params};
        }
    }
    return {};
}

SideListStatement InvoiceSideLists::search(const QString& typed, const QString& company)
{
    // Names are kept in capitals: "ka" finds "KALEM", "i" finds "İ…".
    shell::SqlConditions where;
    where.params.insert(QStringLiteral("s"), value(company));
    where.like(QStringLiteral("MALZEMEADI"), QLocale(QLocale::Turkish).toUpper(typed), shell::Match::BeginsWith);
    // The condition text continues the where clause begun in kStockColumns, which is why :s had to
    // be added to the same parameter set by hand. Names run in ascending order here, whereas the
    // Stok list runs backwards.
    return {QStringLiteral("Stok Listesi"), kStockColumns + where.text + QStringLiteral(" order by MALZEMEADI"),
            where.params};
}

QStringList InvoiceSideLists::tabCaptions()
{
    return {QStringLiteral("Farklı Kdv Oranına Göre Tutarlar"), QStringLiteral("Gruplanmış Fatura Hareketleri"),
            QStringLiteral("Ek Acıklamalar"), QStringLiteral("Bakiye Durumu"), QStringLiteral("Tüm Faturalar")};
}

SideListStatement InvoiceSideLists::tab(InvoiceTab tab, const SideListContext& c)
{
    const QVariantHash company{{QStringLiteral("s"), value(c.company)}};
    QVariantHash byKey = company;
    byKey.insert(QStringLiteral("k"), c.invoiceKey);
    QVariantHash byAccount = company;
    byAccount.insert(QStringLiteral("c"), value(c.account));
    switch (tab) {
        // One row per pair of KDVORANI and MUHASEBEKODUKDV within this invoice: two lines alike in
        // both, with KDVTUTARI 10 and 30, give ADET 2 and KDVTUTARI 40.
        case InvoiceTab::KdvOranlari:
            return {{},
                    QStringLiteral("select count(*) ADET, KDVORANI, MUHASEBEKODUKDV, sum(KDVTUTARI) KDVTUTARI, "
                                   "sum(NETTUTAR) NETTUTAR, sum(BURUTTUTAR) BURUTTUTAR, sum(TOPLAMTUTAR) TOPLAMTUTAR "
                                   "from FATURAHAREKETI where FATURAKAYITNO = :k and SIRKETKODU = :s "
                                   "group by KDVORANI, MUHASEBEKODUKDV"),
                    byKey,
                    c.invoiceKey != 0};
        case InvoiceTab::GruplanmisHareketler: {
            // While the invoice is being changed its own lines are not yet what it holds.
            QString sql = QStringLiteral(
                "select STOKKODU, STOKADI, sum(MIKTAR) MIKTAR, BIRIM, TUTAR FIYAT, PARABIRIMI, KDVORANI, "
                "ISKONTOORANI, sum(TOPLAMTUTAR) TOPLAMTUTAR, FATURATARIHI, count(*) ADET from FATURAHAREKETI "
                "where SIRKETKODU = :s and CARIKOD = :c");
            QVariantHash params = byAccount;
            if (c.open) {
                sql += QStringLiteral(" and FATURAKAYITNO <> :k");
                params.insert(QStringLiteral("k"), c.invoiceKey);
            }
            // TUTAR is part of the grouping, so only lines alike in price and the other listed
            // columns merge: quantities 2 and 3 at 10 become one row with MIKTAR 5 and ADET 2,
            // while a line at 12 stays separate.
            sql += QStringLiteral(
                " group by STOKKODU, STOKADI, TUTAR, BIRIM, PARABIRIMI, KDVORANI, ISKONTOORANI, FATURATARIHI "
                "order by FATURATARIHI desc");
            return {{}, sql, params, !c.account.trimmed().isEmpty()};
        }
        case InvoiceTab::EkAciklamalar:
            return {{},
                    QStringLiteral("select KAYITNO, TARIH1, ACIKLAMA1, ACIKLAMA2, KULLANICI from ACIKLAMALAR "
                                   "where EVRAKKAYITNO = :k and EVRAKTURU = 'Fatura' order by KAYITNO"),
                    {{QStringLiteral("k"), c.invoiceKey}},
                    c.invoiceKey != 0};
        // One row per currency, since amounts in different currencies cannot be added up; BORC 100
        // and ALACAK 40 give BAKIYE 60, and the figure turns negative when ALACAK is the larger.
        case InvoiceTab::BakiyeDurumu:
            return {{},
                    QStringLiteral("select PARABIRIMI, sum(BORC) TOPLAMBORC, sum(ALACAK) TOPLAMALACAK, "
                                   "sum(BORC) - sum(ALACAK) BAKIYE from CARI_HAREKET where CARIKOD = :c and "
                                   "SIRKETKODU = :s group by PARABIRIMI"),
                    byAccount,
                    !c.account.trimmed().isEmpty()};
        case InvoiceTab::TumFaturalar: {
            QString sql = QStringLiteral("select * from FATURA where SIRKETKODU = :s");
            QVariantHash params = company;
            // Rows whose KDVTUTARI is null drop out too, as the comparison is not true for them.
            if (c.vatOnly) sql += QStringLiteral(" and KDVTUTARI > 0");
            if (c.ownOnly) {
                sql += QStringLiteral(" and KULLANICI = :u");
                params.insert(QStringLiteral("u"), value(c.user));
            }
            // This list needs neither an invoice key nor an account, so listed stays true.
            return {{}, sql + QStringLiteral(" order by KAYITNO desc"), params};
        }
    }
    return {};
}

}  // namespace nor::invoicing

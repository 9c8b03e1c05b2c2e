#include "listmoney.h"

#include <QRegularExpression>

namespace nor::shell {

MoneyColumns tableMoney(const QString& table)
{
    const QString t = table.trimmed().toUpper();
    const QStringList header{"GENELTOPLAM",    "MALZEMETUTARI", "KDVTUTARI",   "ISKONTOTUTARI",    "ISKONTO1",
                             "ISKONTO2",       "NETTUTAR",      "VADELITUTAR", "ALISTOPLAMTUTARI", "KARTUTARI",
                             "TEVKIFATTUTARI", "STOPAJTUTARI",  "OTVTUTARI",   "DOVIZLITURAR"};
    if (t == QLatin1String("FATURA"))
        return {QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("FATURADURUMU"), header};
    // A delivery note's and an order's amounts are in TL whatever account
    // currency they name (`DOVIZPARABIRIMI`): their lines are priced at TL rates.
    if (t == QLatin1String("IRSALIYE")) return {kTlAmountCurrency, QStringLiteral("IRSALIYEDURUMU"), header};
    if (t == QLatin1String("SIPARIS")) return {kTlAmountCurrency, QStringLiteral("SIPARISDURUMU"), header};
    // Their lines' amounts too (but the unit price and total in the line's own currency, `TUTAR`, `DOVIZLITUTAR`).
    if (t == QLatin1String("IRSALIYEHAREKETI") || t == QLatin1String("SIPARISHAREKETI"))
        return {kTlAmountCurrency,
                {},
                {"TOPLAMTUTAR", "NETTUTAR", "KDVTUTARI", "BURUTTUTAR", "ISKONTOTUTARI", "ISKONTOTUTARI2",
                 "ALISTOPLAMTUTARI", "KARTUTARI", "VADELITUTAR"}};
    // A stock movement's amounts are in its document's currency (a row
    // without one, written before rows carried it, is TL); its unit prices,
    // rates and quantities are not amounts.
    if (t == QLatin1String("STOKHAREKETI"))
        return {QStringLiteral("EVRAKPARABIRIMI"),
                {},
                {"GIRISTUTAR", "CIKISTUTAR", "ISKONTOTUTARI", "KDVTUTARI", "ALISTOPLAMTUTARI", "KARTUTARI"}};
    if (t == QLatin1String("KASA")) return {QStringLiteral("PARABIRIMI"), {}, {"TUTAR", "GELIR", "GIDER", "BAKIYE"}};
    if (t == QLatin1String("BANKA")) return {QStringLiteral("PARABIRIMI"), {}, {"TUTAR", "GIRIS", "CIKIS", "BAKIYE"}};
    if (t == QLatin1String("CEKLER") || t == QLatin1String("SENETLER"))
        return {QStringLiteral("PARABIRIMI"), {}, {"TUTAR", "VADELITUTAR", "KALANSENETTUTARI"}};
    // A translation job's customer amounts are in its customer currency (a letter, MoneyColumns::currencyOf).
    if (t == QLatin1String("TERCUME"))
        return {QStringLiteral("MPARABIRIMI"),
                {},
                {"MUSTERIGENELTOPLAM", "MUSTERITUTARI", "MUSTERIKDVTUTARI", "MAKBUZTUTARI"}};
    // A transport job's amounts are all in its currency; a cancelled job ("İPTAL") counts for nothing.
    if (t == QLatin1String("NAKLIYE")) {
        const QStringList job{"MUSTERINAKLIYETUTARI",
                              "MUSTERIDENALINANAVANS",
                              "MUSTERIKALANTUTAR",
                              "SOFORNAKLIYETUTARI",
                              "SOFOREVERILENAVANS",
                              "SOFORKALANTUTAR",
                              "SOFORKOMISYONTUTARI",
                              "ALICITUTAR",
                              "BENZINTUTAR",
                              "BANKATUTAR",
                              "MASRAFTUTARI",
                              "TOPLAMTUTAR",
                              "KDVTUTARI",
                              "GENELTOPLAM",
                              "NAVLUNUCRETI",
                              "YAPILANKMTUTARI",
                              "YAPILANLTTUTARI",
                              "ALINANYAKITTUTARI",
                              "KONTROLFARKTUTAR",
                              "TRAFIKCEZATUTARI"};
        return {QStringLiteral("PARABIRIMI"), QStringLiteral("SONUC"), job};
    }
    // A customs expense line's amounts are in its currency; a cancelled line counts for nothing.
    if (t == QLatin1String("BEYANAMEHAREKET"))
        return {QStringLiteral("PARABIRIMI"), QStringLiteral("SONUC"), {"MASRAFTUTARI", "KDVTUTARI", "TOPLAMTUTAR"}};
    // A bordro's papers, each in its own currency (a row typed by hand in "YTL", TL).
    if (t == QLatin1String("VADEHAREKET")) return {QStringLiteral("PARABIRIMI"), {}, {"BORC", "ALACAK"}};
    // A card's balance is in its own currency.
    if (t == QLatin1String("FIRMALAR"))
        return {QStringLiteral("HESAPPARABIRIMI"), {}, {"BORC", "ALACAK", "BAKIYE", "ODENMEMISEVRAKTUTARI"}};
    // A vehicle or job expense is in its own currency.
    if (t == QLatin1String("MASRAFLAR")) return {QStringLiteral("PARABIRIMI"), {}, {"TUTAR", "MUSTERIFIYATI"}};
    if (t == QLatin1String("CARI_HAREKET") || t == QLatin1String("ODEMEPLANI") || t == QLatin1String("SANTIYEHAREKET"))
        return {QStringLiteral("PARABIRIMI"), {}, {"BORC", "ALACAK", "BAKIYE"}};
    return {};
}

QString withTlAmountCurrency(const QString& table)
{
    return QStringLiteral("(select t.*, %1 from %2 t) %2").arg(kTlAmountCurrencyItem, table);
}

MoneyColumns printedOrderLineMoney()
{
    MoneyColumns money = tableMoney(QStringLiteral("SIPARISHAREKETI"));
    money.state = QStringLiteral("BELGEDURUMU");
    return money;
}

MoneyColumns listMoney(const QString& sql)
{
    static const QString printedOrderLines =
        QStringLiteral("select %1 from SIPARISHAREKETI").arg(kPrintedOrderLineColumns);
    if (sql.trimmed().startsWith(printedOrderLines)) return printedOrderLineMoney();
    static const QRegularExpression table(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = table.match(sql);
    return m.hasMatch() ? tableMoney(m.captured(1)) : MoneyColumns{};
}

}  // namespace nor::shell

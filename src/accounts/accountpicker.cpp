/*
 * Builds the definition of the account card picker over FIRMALAR and narrows its query to what a
 * caller asked for. accountPickerDefinition fills a plain description of columns, searches, order,
 * rights and totals, while applyAccountRequest adds the limits of one request to a query made from
 * it. The balance columns come from one shared list, so the definition and other users of
 * accountBalanceColumns agree on which columns the right governs. No state is kept apart from that
 * constant list.
 */
#include "accountpicker.h"

namespace nor::accounts {

const QStringList& accountBalanceColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later use.
    static const QStringList list = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("DURUM"), QStringLiteral("ODENMEMISEVRAKTUTARI")};
    return list;
}

shell::PickerDefinition accountPickerDefinition()
{
    // The parts below refer to each other by column name: a column renamed in the grid has to be
    // renamed in the search, rights, total and money lists as well.
    shell::PickerDefinition d;
    d.title = QStringLiteral("Firma Adı Arama");
    d.table = QStringLiteral("FIRMALAR");
    d.keyField = QStringLiteral("FIRMA_KODU");
    const QString amount = QStringLiteral("#,###.00");
    // Each entry is field, caption and, for amounts, a display format; texts leave the format out.
    // KDVORANI is a number without one and is shown as it comes.
    d.columns = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kodu")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("BORC"), QStringLiteral("Borc"), amount},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), amount},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), amount},
        {QStringLiteral("DURUM"), QStringLiteral("Durum")},
        {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("TEL1"), QStringLiteral("Tel 1")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep No")},
        {QStringLiteral("CHESAPTURU"), QStringLiteral("Ödeme")},
        {QStringLiteral("YETKILI1"), QStringLiteral("Yetkili 1")},
        {QStringLiteral("MUSTERITIPI"), QStringLiteral("Müşteri Tipi")},
        {QStringLiteral("IL"), QStringLiteral("İl")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
        {QStringLiteral("ILGILI"), QStringLiteral("İlgili")},
        {QStringLiteral("SEKTOR"), QStringLiteral("Sektör")},
        {QStringLiteral("CARIDURUMU"), QStringLiteral("C.Durum")},
        {QStringLiteral("KAYITTURU"), QStringLiteral("K.Türü")},
        {QStringLiteral("KDVORANI"), QStringLiteral("Kdv%")},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("V.Dairesi")},
        {QStringLiteral("ULKE"), QStringLiteral("Ülke")},
        {QStringLiteral("ODENMEMISEVRAKTUTARI"), QStringLiteral("Ödenmemiş"), amount},
        {QStringLiteral("FIRMA_ADI2"), QStringLiteral("Ek Ünvan")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
        {QStringLiteral("OZELKOD3"), QStringLiteral("Özel Kod 3")},
        {QStringLiteral("KAYIT_TARIHI"), QStringLiteral("Kayit Tarihi")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel 2")},
        {QStringLiteral("TEL3"), QStringLiteral("Tel 3")},
        {QStringLiteral("NOTU"), QStringLiteral("Aciklama")},
        {QStringLiteral("YETKILI2"), QStringLiteral("Yetkili 2")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("YetkiliCepNo")},
    };
    // Not the same set as the grid. YETKILI3, FAX_TEL, E_MAIL, HESAPNO, WEB_ADRESI, V_NO and BANKA
    // can be searched without being shown, while the amounts are shown but not offered here. DURUM
    // is also a balance column, so it falls under columnsRight too.
    d.searchColumns = {
        QStringLiteral("FIRMA_ADI2"), QStringLiteral("FIRMA_ADI"),  QStringLiteral("CARIKOD"),
        QStringLiteral("YETKILI1"),   QStringLiteral("YETKILI2"),   QStringLiteral("YETKILI3"),
        QStringLiteral("TEL1"),       QStringLiteral("TEL2"),       QStringLiteral("TEL3"),
        QStringLiteral("CEP_TEL"),    QStringLiteral("FAX_TEL"),    QStringLiteral("E_MAIL"),
        QStringLiteral("HESAPNO"),    QStringLiteral("WEB_ADRESI"), QStringLiteral("MUSTERITIPI"),
        QStringLiteral("KAYITTURU"),  QStringLiteral("SEKTOR"),     QStringLiteral("DURUM"),
        QStringLiteral("IL"),         QStringLiteral("ILCE"),       QStringLiteral("ULKE"),
        QStringLiteral("ADRES"),      QStringLiteral("V_DAIRESI"),  QStringLiteral("V_NO"),
        QStringLiteral("OZELKOD1"),   QStringLiteral("OZELKOD2"),   QStringLiteral("OZELKOD3"),
        QStringLiteral("NOTU"),       QStringLiteral("ILGILI"),     QStringLiteral("BANKA"),
    };
    d.searchColumn = QStringLiteral("FIRMA_ADI");
    // Text columns of the grid a header click makes the search column.
    d.moreSearchable = {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("CHESAPTURU"), QStringLiteral("CARIDURUMU"),
                        QStringLiteral("YETKILICEPNO")};
    // The key has no grid column of its own, so it is named here to be allowed as a sort column;
    // the default order below uses it.
    d.moreSortable = {QStringLiteral("FIRMA_KODU")};
    d.order = QStringLiteral("FIRMALAR.FIRMA_KODU desc");
    d.fallbackOrder = QStringLiteral("FIRMALAR.FIRMA_KODU");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.foldedIndexColumns = {QStringLiteral("FIRMA_ADI")};
    d.firstFiftyOption = true;
    d.firstFiftyCaption = QStringLiteral("İlk 50 Cari Kartını Getir.");
    d.rightsModule = QStringLiteral("cari");
    d.ownRecords = true;
    // ODENMEMISEVRAKTUTARI and DURUM are governed by the right as well, although neither is
    // totalled below.
    d.rightColumns = accountBalanceColumns();
    d.columnsRight = shell::Right::OZELYETKI1;
    // Must be set before money, which copies this list; the other way round money would get an
    // empty one. The three totals are balance columns too, so they belong to the columns the right
    // governs.
    d.totalFields = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")};
    // A card's balance is in its own currency.
    d.money = {QStringLiteral("HESAPPARABIRIMI"), {}, d.totalFields};
    d.layoutFile = QStringLiteral("CARIARAMATABLOAYAR.ini");
    d.size = {1000, 640};
    return d;
}

// Three of the limits hold for the first list alone, so a later search by the user reaches other
// cards again; the staff exclusion holds for every list. The request's caption has nothing to do
// with the query and is not read here.
void applyAccountRequest(shell::PickerQuery& query, const AccountPickRequest& request)
{
    using shell::PickerScope;
    // The fields are passed on without a test for empty, so a field the caller left out is for
    // limit() to deal with.
    query.limit(PickerScope::FirstList, QStringLiteral("CARIKOD"), QStringLiteral("="), request.carikod);
    query.limit(PickerScope::FirstList, QStringLiteral("OZELKOD3"), QStringLiteral("="), request.ozelkod3);
    query.limit(PickerScope::FirstList, QStringLiteral("KAYITTURU"), QStringLiteral("="), request.kayitturu);
    if (request.personelHaric) {
        // Cards without a kind are not staff and stay listed.
        query.limitBy(PickerScope::EveryList, QStringLiteral("(KAYITTURU is null or KAYITTURU <> :personel)"),
                      {{QStringLiteral("personel"), QStringLiteral("PERSONEL")}});
    }
}

}  // namespace nor::accounts

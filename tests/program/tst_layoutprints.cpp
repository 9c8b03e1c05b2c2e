// The layouts the program folder ships for the sector windows, each printed
// through its window's own command as the program's opener shows it, over
// one small data set: a TL, a USD and a cancelled document where the window
// lists several. The PDF each preview writes is read back: the document's
// figures, the seller's title and tax number, Turkish letters, per-currency
// totals without the cancelled document.

#include "database.h"
#include "displayformat.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportengine.h"
#include "reportpreviewwindow.h"
#include "reportwindow.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace tst_layoutprints {

using namespace nor;

namespace {

// The company code that ties the data set together: add() appends it to its rows and the stock
// cards, inserted without add(), set it themselves. The seller's own row in SIRKETLER carries the
// same code, which is how a print can find the title and tax number.
const QString& kCompany = test::kTestCompany;
// Stored as SIRKETUNVANI in addDocuments() and looked for in the PDF of every row of the big print
// test. Its letters Ö, ü, Ç, ğ, ı and Ş make a print that loses Turkish characters fail.
const QString kSeller = QStringLiteral("Öztürk Çağrı Ticaret Şti.");
// The tax number with its caption, as the layouts are expected to print it. The digits repeat the
// VNO value addDocuments() stores, so change both together.
const QString kSellerTax = QStringLiteral("V.No: 4410023456");

/// The program's opener over a fresh database with the sector documents,
/// every window registered and every module's rights granted, the shipped
/// layouts in the program folder.
struct Program {
    // Members are built in the order they are declared and destroyed in reverse, and that order
    // matters: db and tr refer into t, the session takes db and the folder's path, and the opener
    // refers to the session and messages. Moving a member above one it uses would hand it an
    // object that is not built yet.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // The windows are registered first because the modules to grant are read from the opener's
    // list of them. The layouts go into the temporary folder, whose path the session's login
    // received, and the documents come last.
    Program()
    {
        shell::registerProgramWindows(opener, documents);
        const QDir layouts(QStringLiteral(NORELSA_LAYOUTS_DIR));
        // Both layout extensions are copied by their bare names. QFile::copy does not overwrite an
        // existing file, which makes no difference in a folder created for this object. The test's
        // own PDFs are written into this folder as well, so nothing is written to the source
        // folder.
        for (const QString& name : layouts.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
            QFile::copy(layouts.filePath(name), QDir(folder.path()).filePath(name));
        QStringList modules;
        // A window without a rights key needs no grant and is left out. Several windows can belong
        // to one module, hence the removal of duplicates before the loop grants each module once.
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
        modules.removeDuplicates();
        for (const QString& m : modules) test::grantRights(db, m, shell::Rights::full());
        addDocuments();
    }

    // Inserts one row and returns its key, which the caller stores in the child rows that point to
    // it. The columns come by value, so appending the company leaves the caller's list alone. The
    // generator is passed in because its name does not follow from the table's: FASON has
    // AUTOINCFASON, but URETIMEMRI has URETIMEMRI and RENTECAR has AUTOINCRENECAR. The key column
    // is fixed as KAYITNO, so STOK, with its KAYIT_NO, has to call insertRow itself.
    qint64 add(const char* table, const char* generator, test::Columns columns)
    {
        columns.append({QStringLiteral("SIRKETKODU"), kCompany});
        return test::insertRow(db, QString::fromLatin1(table), QStringLiteral("KAYITNO"),
                               QString::fromLatin1(generator), columns);
    }

    void addDocuments();
};

using C = test::Columns;

// Midnight on the given day of December 2026, so day(20) is expected on paper as 20.12.2026. The
// day must be 1 to 31; QDate is invalid for anything else.
QVariant day(int d)
{
    return QDateTime(QDate(2026, 12, d), QTime(0, 0));
}

void Program::addDocuments()
{
    // Whatever row is already stored under this company code goes first, so that the seller added
    // next is the single one a print can pick up.
    Query::exec(db, tr, QStringLiteral("delete from SIRKETLER where SIRKETKODU = :s"),
                {{QStringLiteral("s"), kCompany}});
    add("SIRKETLER", "AUTOINCSIRKETLER",
        {{"SIRKETADI", QStringLiteral("Öztürk")},
         {"SIRKETUNVANI", kSeller},
         {"VDAIRESI", QStringLiteral("Kadıköy")},
         {"VNO", QStringLiteral("4410023456")},
         {"SIRKETADRESI", QStringLiteral("Göztepe Mah. İnönü Cad. 12")}});

    // A recipe and a production order, each with one line.
    const qint64 recipe = add("URUNRECETESI", "AUTOINCURUNRECETESI",
                              {{"RECETENO", QStringLiteral("R-7")},
                               {"RECETEADI", QStringLiteral("Çikolatalı Kek")},
                               {"URUNKODU", QStringLiteral("KEK")},
                               {"MIKTAR", 2.0},
                               {"BIRIM", QStringLiteral("Adet")},
                               {"MALZEMETUTAR", 59.0},
                               {"MALZEMEKDVTUTARI", 9.0},
                               {"URETIMGIDERI", 12.5},
                               {"GIDERTOPLAMI", 12.5},
                               {"RECETETUTARI", 71.5},
                               {"MALZEMEBIRIMFIYAT", 35.75},
                               {"PARABIRIMI", QStringLiteral("TL")}});
    // The recipe's stored figures agree with this one line: 10 at 5,00 is 50,00, 18 % VAT adds
    // 9,00 and gives 59,00, the production cost of 12,50 brings it to 71,50, and divided by the 2
    // pieces made that is 35,75. Nothing here calculates them, so a change to one value means
    // changing the others and the expected texts of the "recipe" row.
    add("RECETELISTESI", "AUTOINCRECETELISTESI",
        {{"RECETEKAYITNO", recipe},
         {"RECETENO", QStringLiteral("R-7")},
         {"STOKKODU", QStringLiteral("UN")},
         {"STOKADI", QStringLiteral("Buğday Unu")},
         {"MIKTAR", 10.0},
         {"BIRIMFIYAT", 5.0},
         {"KDV", 18.0},
         {"KDVTUTARI", 9.0},
         {"TUTAR", 59.0}});
    // The 40 here counts the finished product, while the order's line below asks for 200 of the
    // material. The amount follows from the line: 200 at 5,00 is 1.000,00. The returned key links
    // the line to the order.
    const qint64 order = add("URETIMEMRI", "URETIMEMRI",
                             {{"URETIMFISNO", QStringLiteral("Ü-12")},
                              {"URUNADI", QStringLiteral("Kek")},
                              {"ISTENENMIKTAR", 40.0},
                              {"BIRIM", QStringLiteral("Adet")},
                              {"TUTAR", 1000.0},
                              {"PARABIRIMI", QStringLiteral("TL")},
                              {"URETIMEYERI", QStringLiteral("Atölye Şişli")}});
    add("URETIMLISTESI", "URETIMLISTESI",
        {{"URETIMKAYITNO", order},
         {"URETIMFISNO", QStringLiteral("Ü-12")},
         {"STOKKODU", QStringLiteral("UN")},
         {"STOKADI", QStringLiteral("Buğday Unu")},
         {"ISTENENMIKTAR", 200.0},
         {"BIRIMFIYAT", 5.0}});

    // Subcontracting jobs: cancelled, in USD, in TL (the newest, shown first).
    const auto job = [&](const char* number, const char* currency, const char* state, double vat, double total,
                         double paid) {
        // The remainder is derived, not passed: F-3 with 1.180 and 500 paid leaves 680. The number
        // and state go through fromUtf8 because "İPTAL" is outside Latin-1; the currency codes are
        // plain ASCII.
        add("FASON", "AUTOINCFASON",
            {{"FASONISNO", QString::fromUtf8(number)},
             {"FASONCARIUNVAN", QStringLiteral("Örnek Fasoncu Şti.")},
             {"VERILENURUNADI", QStringLiteral("Pamuklu Kumaş")},
             {"VERILENMIKTAR", 100.0},
             {"GELENMIKTAR", 80.0},
             {"KALANMIKTAR", 20.0},
             {"KDVTUTARI", vat},
             {"TOPLAMTUTAR", total},
             {"ODENENTUTAR", paid},
             {"KALANTUTAR", total - paid},
             {"PARABIRIMI", QString::fromLatin1(currency)},
             {"SONUC", QString::fromUtf8(state)}});
    };
    // The cancelled job is in TL on purpose for the totals check: counted in, the TL total would
    // read 590,00 + 1.180,00 = 1.770,00, the text the report 1 row lists as absent. The order of
    // these three calls matters too, as the job print expects the last one added, F-3.
    job("F-1", "TL", "İPTAL", 90, 590, 0);
    job("F-2", "USD", "DEVAM", 36, 236, 0);
    job("F-3", "TL", "DEVAM", 180, 1180, 500);

    // The figures agree with one another: 250 at 4,00 is 1.000,00, 20 % VAT is 200,00 and the
    // grand total 1.200,00.
    add("BOYAHANE", "AUTOINCBOYAHANE",
        {{"FISNO", QStringLiteral("B-5")},
         {"KUMASCICARIUNVAN", QStringLiteral("Kumaşçı Ünal")},
         {"GIRISMIKTARI", 250.0},
         {"BIRIMFIYAT", 4.0},
         {"TOPLAMTUTAR", 1000.0},
         {"KDVORANI", 20.0},
         {"KDVTUTARI", 200.0},
         {"GENELTOPLAM", 1200.0},
         {"PARABIRIMI", QStringLiteral("TL")}});
    // The invoice amount is the order's 750,00 with 18 % VAT of 135,00 on top, so 885,00 on the
    // print can come from FATURATUTARI and not from TUTAR.
    add("MAATBAA", "AUTOINCMAATBAA",
        {{"SIPARISNO", QStringLiteral("M-9")},
         {"CARIUNVAN", QStringLiteral("Güneş Yayıncılık")},
         {"SIPARISCINSI", QStringLiteral("Fatura Koçanı")},
         {"MIKTAR", 50.0},
         {"TUTAR", 750.0},
         {"FATURATUTARI", 885.0}});

    // Hotel bookings: cancelled, in USD (100 at 42,50), in TL (the newest).
    const auto booking = [&](const char* voucher, const char* customer, const char* currency, const char* state,
                             double usd, double tl, double hotelTl, double net, double vat) {
        // The room price is a quarter of the booking's total, in USD and in TL alike, so it can't
        // be mistaken for the total on the voucher: 100 USD gives 25,00 and 3.000 TL gives 750,00.
        // A TL booking passes 0 for usd and so has a USD room price of 0. The extra service is
        // 1.250 in the booking's own currency.
        add("OTELREZERVASYON", "AUTOINCOTELREZERVASYON",
            {{"VOUCHERNO", QString::fromLatin1(voucher)},
             {"CARIUNVAN", QString::fromUtf8(customer)},
             {"OTELADI", QStringLiteral("Şirin Otel")},
             {"GIRISTARIHI", day(20)},
             {"CIKISTARIHI", day(23)},
             {"KALINANGUN", 3.0},
             {"ODASAYISI", 1.0},
             {"PARABIRIMI", QString::fromLatin1(currency)},
             {"USDKURU", 42.5},
             {"GENELTOPLAMUSD", usd},
             {"ODAFIYATIUSD", usd / 4.0},
             {"ODAFIYATITL", tl / 4.0},
             {"GENELTOPLAMTL", tl},
             {"KDVORANI", 18.0},
             {"TOPLAMTUTAR", net},
             {"KDVTUTARI", vat},
             {"EXTRAHIZMETADI", QStringLiteral("Havalimanı Transferi")},
             {"EXTRAHIZMETTUTARI", 1250.0},
             {"EXTRAHIZMETPB", QString::fromLatin1(currency)},
             {"OTELGENELTOPLAMTL", hotelTl},
             {"SONUC", QString::fromUtf8(state)}});
    };
    // The net and VAT columns hold the TL split only, as the booking window stores them.
    booking("V-1", "İptal Eden Müşteri", "TL", "İPTAL", 0, 1000, 800, 847.46, 152.54);
    // 100 USD at 42,5 is 4.250 TL. Net and VAT are 0 here although the voucher is expected to show
    // 84,75 and 15,25 USD, so those two figures have to be worked out from the USD total and the
    // 18 % rate rather than read from these columns.
    booking("V-2", "Dolar Ödeyen Çelik", "USD", "TAMAMLANDI", 100, 4250, 3400, 0, 0);
    // Added last, so the booking window's voucher is expected to show it. With V-2 it makes the
    // report totals: 4.250 + 3.000 = 7.250 for customers and 3.400 + 2.400 = 5.800 for the hotel,
    // a profit of 1.450. The cancelled V-1 would raise the first to 8.250.
    booking("V-3", "Türk Lirası Ağaoğlu", "TL", "BEKLEMEDE", 0, 3000, 2400, 2542.37, 457.63);

    // Translation jobs: cancelled, in USD, in TL.
    const auto translation = [&](const char* file, const char* currency, const char* state, double customer,
                                 double translator, double profit, double vat = 0) {
        // The customer's total is given with VAT inside, and the net is what remains: T-3 with
        // 1.200 and 200 VAT stores 1.000. Where no VAT is passed the net equals the total. The
        // customer's and the translator's amounts share one currency.
        add("TERCUME", "AUTOINCTERCUME",
            {{"DOSYANO", QString::fromLatin1(file)},
             {"MUSTERICARIKOD", QStringLiteral("M1")},
             {"MUSTERICARIUNVAN", QStringLiteral("Işık Hukuk Bürosu")},
             {"CEVIRMENCARIKOD", QStringLiteral("T1")},
             {"CEVIRMENCARIUNVAN", QStringLiteral("Çevirmen Şule")},
             {"ORJINALDIL", QStringLiteral("İNGİLİZCE")},
             {"CEVRILECEKDIL", QStringLiteral("TÜRKÇE")},
             {"ALIMTARIHI", day(10)},
             {"MUSTERIGENELTOPLAM", customer},
             {"CEVIRMENTUTARI", translator},
             {"KARTUTARI", profit},
             {"MPARABIRIMI", QString::fromLatin1(currency)},
             {"TPARABIRIMI", QString::fromLatin1(currency)},
             {"SONUC", QString::fromUtf8(state)},
             {"MUSTERITUTARI", customer - vat},
             {"MUSTERIKDVTUTARI", vat}});
    };
    // The currency is stored here as the single letter T or U, while the reports are expected to
    // print "Toplam TL" and "Toplam USD". The cancelled T-1 would lift the TL total from 1.200 to
    // 2.199, which report 1 must not show.
    translation("T-1", "T", "İPTAL", 999, 333, 666);
    translation("T-2", "U", "TAMAMLANDI", 300, 100, 200);
    translation("T-3", "T", "BEKLEMEDE", 1200, 400, 800, 200);

    // Properties: in TL and in USD (150.000 at 42,50).
    const auto property = [&](const char* code, const char* name, const char* currency, double price, double tl) {
        // Commission and down payment are derived from the price: a fiftieth (2 %) and a fifth.
        // For 150.000 USD that is 3.000 and 30.000. The buying and the selling side get the same
        // amounts, so both contracts can be checked against the same figures. The TL value is
        // passed in and not calculated here.
        add("EMLAKLAR", "AUTOINCEMLAKLAR",
            {{"EMLAKKODU", QString::fromLatin1(code)},
             {"EMLAKADI", QString::fromUtf8(name)},
             {"EMLAKISLEMTURU", QStringLiteral("SATILIK")},
             {"ALANCARIKODU", QStringLiteral("A1")},
             {"SATANCARIKODU", QStringLiteral("S1")},
             {"SATANCARIUNVAN", QStringLiteral("Satıcı Gül")},
             {"EMLAKFIYATI", price},
             {"PARABIRIMI", QString::fromLatin1(currency)},
             {"EMLAKTLTUTARI", tl},
             {"KOMISYONTUTARI", price / 50},
             {"KOMISYONPARABIRIMI", QString::fromLatin1(currency)},
             {"ALANTUTAR", price},
             {"ALANPESINAT", price / 5},
             {"ALANPARABIRIMI", QString::fromLatin1(currency)},
             {"SATANTUTAR", price},
             {"SATANPESINAT", price / 5},
             {"SATANPARABIRIMI", QString::fromLatin1(currency)}});
    };
    property("E-1", "Çamlıca Villası", "TL", 2500000, 2500000);
    // 150.000 at 42,50 is 6.375.000 TL; with the 2.500.000 of E-1 the reports' TL equivalent is
    // 8.875.000. This property is added last, and the contracts and the information card are
    // expected to print it.
    property("E-2", "Ödemiş Dairesi", "USD", 150000, 6375000);

    // What is left is what came in less what went out, 1.200 - 450 = 750. With one row in the
    // table, the report's totals are the row's own figures.
    add("DEPOBILGISI", "AUTOINCDEPOBILGISI",
        {{"DEPOADI", QStringLiteral("Ambarlı Depo")},
         {"GEMIADI", QStringLiteral("Şile")},
         {"MALINCINSI", QStringLiteral("Buğday")},
         {"GIRENTONAJ", 1200.0},
         {"CIKANTONAJ", 450.0},
         {"KALANTONAJ", 750.0}});
    // As in the depot, 1.500 - 450 = 1.050 is left. The unit price 12,5 is expected on the ship
    // report with four decimals, as "12,5000".
    add("GEMIBILGISI", "AUTOINCGEMIBILGISI",
        {{"GEMIADI", QStringLiteral("ŞİLE")},
         {"SEFERNO", QStringLiteral("241211-105233")},
         {"MALINCINSI", QStringLiteral("Buğday")},
         {"ALICICARIUNVAN", QStringLiteral("Alıcı Un A.Ş.")},
         {"MUSTERIBIRIMFIYATI", 12.5},
         {"GIRENTONAJ", 1500.0},
         {"CIKANTONAJ", 450.0},
         {"KALANTONAJ", 1050.0}});
    add("NAKLIYEKARNE", "AUTOINCNAKLIYEKARNE",
        {{"KARNENO", QStringLiteral("K-77")},
         {"PLAKA", QStringLiteral("34 ÇĞ 123")},
         {"KONUMU", QStringLiteral("IMPORT")},
         {"KARNEDURUMU", QStringLiteral("BEKLEMEDE")}});

    // A work order, a ticket and an installation contract, each with its seller on its print.
    add("ISPROGRAMI", "AUTOINCISPROGRAMI",
        {{"CARIKOD", QStringLiteral("M1")},
         {"CARIUNVAN", QStringLiteral("Servis Müşterisi Kaya")},
         {"ISLEMTARIHI", day(12)},
         {"ISTURU", QStringLiteral("KOMBİ BAKIM")}});
    add("BILETSATIS", "AUTOINCABILETSATIS",
        {{"BILETNO", QStringLiteral("B-41")},
         {"BILETURU", QStringLiteral("UÇAK")},
         {"ADISOYADI", QStringLiteral("Yolcu Demir")},
         {"KAYITTARIHI", day(12)}});
    // The key returned here goes into SENETKAYITNO of the notes and EVRAKKAYITNO of the remark,
    // which is how the contract's print finds them. The balance is 5.000 - 1.250 = 3.750. ACIKLAMA
    // is the contract's own text and is printed apart from the remark stored below.
    const qint64 contract = add("SOZLESME", "AUTOINCSOZLESME",
                                {{"SOZLESMENO", QStringLiteral("S-19")},
                                 {"SOZLESMETARIHI", day(12)},
                                 {"CARIKOD", QStringLiteral("K1")},
                                 {"CARIUNVAN", QStringLiteral("Kombi Müşterisi Ak")},
                                 {"TOPLAMBEDEL", 5000.0},
                                 {"PESINAT", 1250.0},
                                 {"BAKIYE", 3750.0},
                                 {"ACIKLAMA", QStringLiteral("Kat 3 daire")}});
    // The contract's two promissory notes and a note of its own.
    for (const auto& [count, due, amount] : {std::tuple{"1-2", 20, 1875.0}, std::tuple{"2-2", 27, 1875.5}})
        add("SENETLER", "AUTOINCSENETLER",
            {{"GIRISCARIKODU", QStringLiteral("K1")},
             {"SENETSAYISI", QString::fromLatin1(count)},
             {"TARIHI", day(due)},
             {"VADELITUTAR", amount},  // the amount a note falls due for; TUTAR is what was paid of it
             {"PARABIRIMI", QStringLiteral("TL")},
             {"ODEMEDURUMU", QStringLiteral("PORTFÖY")},
             {"SENETKAYITNO", contract},
             {"SENETEVRAKTURU", QStringLiteral("SÖZLEŞME")}});
    // The document type is written "Sözleşme" in this table but "SÖZLEŞME" on the notes. The
    // contract's print is expected to show both the remark and the notes, so keep the two
    // spellings as they are.
    add("ACIKLAMALAR", "AUTOINCACIKLAMALAR",
        {{"EVRAKKAYITNO", contract},
         {"EVRAKTURU", QStringLiteral("Sözleşme")},
         {"ACIKLAMA1", QStringLiteral("Kombi balkona, sayaç girişe")}});

    // An international position and a domestic job (the newest).
    add("NAKLIYE", "AUTOINCNAKLIYE",
        {{"NAKLIYESEKLI", QStringLiteral("ULUSLARARASI")},
         {"POZISYONNO", QStringLiteral("P-88")},
         {"YUKLEMETARIHI", day(11)},
         {"GONDERENCARIUNVAN", QStringLiteral("Dış Gönderici GmbH")},
         {"MUSTERICARIUNVAN", QStringLiteral("Müşteri İhracat")},
         {"BOSALTMASEHIR", QStringLiteral("München")},
         {"BOSALTMAULKE", QStringLiteral("Almanya")},
         {"MALINCINSI", QStringLiteral("Halı")}});
    // Both kinds of transport share this table, and NAKLIYESEKLI tells them apart. They also
    // differ in the columns they fill: this job has a waybill number and a start date, the
    // international one a position number and a loading date. The waybill rows expect one layout
    // to print the right pair for each.
    add("NAKLIYE", "AUTOINCNAKLIYE",
        {{"NAKLIYESEKLI", QStringLiteral("KENDİ")},
         {"IRSALIYENO", QStringLiteral("5501")},
         {"BASLAMATARIHI", day(14)},
         {"MUSTERICARIUNVAN", QStringLiteral("Gönderen Gıda A.Ş.")},
         {"ALICICARIUNVAN", QStringLiteral("Alıcı Market")},
         {"TESLIMADRESI", QStringLiteral("Liman Yolu 4")},
         {"TESLIMILCESI", QStringLiteral("Çiğli")},
         {"TESLIMILI", QStringLiteral("İzmir")},
         {"MALINCINSI", QStringLiteral("Şeker")},
         {"NAKLIYEMMIKTARI", 24.0}});

    add("HAVATASIMACILIGI", "AUTOINCHAVATASIMACILIGI",
        {{"POZISYONNO", QStringLiteral("H-31")},
         {"MUSTERICARIUNVAN", QStringLiteral("Hava Müşterisi Kılıç")},
         {"MALINCINSI", QStringLiteral("Yedek Parça")}});

    // Three stock cards with their prices and what is left of them, one priced in dollars.
    for (const auto& [code, name, currency, left, buy1, buy3, sell1] :
         {std::tuple{"S-1", "Çelik Vida", "TL", 40.0, 2.5, 3.0, 4.25},
          std::tuple{"S-2", "Pirinç Somun", "TL", 12.0, 1.5, 1.75, 2.0},
          std::tuple{"S-3", "Paslanmaz Pul", "USD", 10.0, 2.0, 3.0, 5.0}})
        test::insertRow(db, QStringLiteral("STOK"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCSTOK"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("STOKNO"), QString::fromLatin1(code)},
                         {QStringLiteral("MALZEMEADI"), QString::fromUtf8(name)},
                         {QStringLiteral("BIRIM"), QStringLiteral("Adet")},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("TOPLAMGIRISMIKTARI"), left + 10.0},
                         {QStringLiteral("TOPLAMCIKISMIKTARI"), 10.0},
                         {QStringLiteral("KALANSTOKMIKTARI"), left},
                         {QStringLiteral("ALISFIYATI1"), buy1},
                         {QStringLiteral("ALISFIYATI3"), buy3},
                         {QStringLiteral("SATISFIYATI1"), sell1}});

    // A car rental and a freight price.
    add("RENTECAR", "AUTOINCRENECAR",
        {{"ARACPLAKASI", QStringLiteral("34 KR 77")},
         {"MARKA", QStringLiteral("FİAT")},
         {"ARACADI", QStringLiteral("Egea")},
         {"KIRALAYAN", QStringLiteral("Yolcu Ayşe Öztürk")},
         {"BASLAMATARIHI", day(10)},
         {"BITISTARIHI", day(13)},
         {"GUNSAYISI", 3.0},
         {"DURUM", QStringLiteral("KIRADA")},
         {"TUTAR", 4500.0},
         {"KALANTUTAR", 1500.0}});
    // The first and last day of the month form one period, expected on the print as "01.12.2026 -
    // 31.12.2026".
    add("NAKLIYEFIYATLARI", "AUTOINCNAKLIYEFIYATLARI",
        {{"SIRKETADI", QStringLiteral("Anadolu Lojistik")},
         {"SEHIR1", QStringLiteral("İSTANBUL")},
         {"SEHIR2", QStringLiteral("ANKARA")},
         {"BIRIM", QStringLiteral("TON")},
         {"FIYAT", 850.0},
         {"PARABIRIMI", QStringLiteral("TL")},
         {"TARIH1", day(1)},
         {"TARIH2", day(31)}});
}

/// The command of a window by its path: "Menu/…/Item" for a menu item, "button:Text" for a button.
QObject* commandOf(QWidget& window, const QString& path)
{
    // Button texts are compared exactly, and the first match among all nested children wins. The 7
    // is the length of "button:".
    if (path.startsWith(QLatin1String("button:"))) {
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->text() == path.mid(7)) return b;
        return nullptr;
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    // Only the last two parts of the path are compared, the title of the menu and the text of its
    // action; parts before them just help the reader. A path therefore needs at least one slash,
    // or the index before the last part would be -1. The menu does not have to be open, since its
    // actions exist without being shown.
    for (QMenu* m : window.findChildren<QMenu*>())
        if (m->title() == parts.at(parts.size() - 2))
            for (QAction* a : m->actions())
                if (a->text() == parts.last()) return a;
    // Nothing matched: the texts in the test rows have to repeat the window's captions letter for
    // letter, odd spellings such as "Alış Fıyatı" included.
    return nullptr;
}

/// Whether one line of the text holds every one of `parts` (a total beside its caption).
bool onOneLine(const QString& text, const QStringList& parts)
{
    // The parts are plain substrings and their order on the line does not count. Short figures are
    // therefore weak on their own: "200" is also found in "1.200,00". That is why the rows pair a
    // figure with a caption or with its neighbours.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        bool all = true;
        for (const QString& p : parts) all = all && line.contains(p);
        if (all) return true;
    }
    return false;
}

}  // namespace

// Two kinds of test share this class. The print tests open windows on the shared Program, press a
// command and read the PDF of the preview that appears. The others work on the shipped layout
// files alone and need no database: one reads their JSON, and two rebuild selected boxes on a
// sheet of their own to measure them as printed.
class TestLayoutPrints : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> m_program;  ///< one data set for every print: a print writes nothing

private slots:
    // Qt Test calls this once before the first test, so the database is filled one time for the
    // whole run and not per data row. Tests must leave the data as they found it.
    void initTestCase() { m_program = std::make_unique<Program>(); }
    // Closes the session, the database and the temporary folder at the end of the run, not
    // whenever the test object is destroyed.
    void cleanupTestCase() { m_program.reset(); }
    void everyShippedLayoutPrintsItsDocumentThroughItsCommand_data();
    void everyShippedLayoutPrintsItsDocumentThroughItsCommand();
    void aFigureColumnsHeadingStoodLeftOverTheNextColumnsFigures_data();
    void aFigureColumnsHeadingStoodLeftOverTheNextColumnsFigures();
    void aBookingsVoucherPricesTheRoomInTheBookingsCurrency_data();
    void aBookingsVoucherPricesTheRoomInTheBookingsCurrency();
    void aRightAlignedTextReadsApartFromTheLeftAlignedTextItMeets();
    void everyDateBoxOfAShippedLayoutHoldsAWholeDate();
};

void TestLayoutPrints::everyShippedLayoutPrintsItsDocumentThroughItsCommand_data()
{
    QTest::addColumn<QString>("window");   ///< a main-menu command, or "class:" and a window class
    QTest::addColumn<QString>("command");  ///< see commandOf
    QTest::addColumn<QString>("sort");     ///< the report window's order box, for its group print
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("shown");   ///< texts the PDF holds
    QTest::addColumn<QStringList>("lines");   ///< "|"-joined texts each on one line of the PDF
    QTest::addColumn<QStringList>("absent");  ///< texts, or "|"-joined texts, the PDF does not hold on one line

    const QString recipe = QStringLiteral("[Sektörel]/Üretim Modülü/Ürün Recetesi");
    const QString order = QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Emri");
    const QString jobs = QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip");
    // The report windows are opened by class name. The test strips "class:" and passes the rest to
    // the opener as a WindowRequest, while the names without that prefix are opened as menu
    // commands.
    const QString hotelReports = QStringLiteral("class:Tfrm_rezervasyonraporlari");
    const QString translations = QStringLiteral("class:Tfrm_tercumeraporlari");
    const QString estates = QStringLiteral("class:Tfrm_emlakraporlari");
    // Fills the seven columns in the order they were declared above. The command goes through
    // fromUtf8 because captions hold Turkish letters; sort and layout are plain ASCII. The last
    // two lists may be left out. The seller's title and tax number are not listed, as the test
    // adds them to each row's texts.
    const auto row = [](const char* name, const QString& window, const char* command, const char* sort,
                        const char* layout, const QStringList& shown, const QStringList& lines = {},
                        const QStringList& absent = {}) {
        QTest::newRow(name) << window << QString::fromUtf8(command) << QString::fromLatin1(sort)
                            << QString::fromLatin1(layout) << shown << lines << absent;
    };
    row("recipe", recipe, "İşlemler/Yazıcıya Gönder", "", "urunrecetesi1.frf",
        {"ÜRÜN REÇETESİ", "Çikolatalı Kek", "Buğday Unu", "59,00", "9,00", "12,50", "35,75"}, {"Reçete Tutarı:|71,50"});
    // The absent pair means that no line holds both captions, so the heading of the order's lines
    // has no amount column; the amount stands once, on the "Tutar:" line.
    row("production order", order, "button:Üretim Fişi Yazdır", "", "uretimemri1.frf",
        {"ÜRETİM FİŞİ", "Ü-12", "Buğday Unu", "Atölye Şişli"}, {"Buğday Unu|200|5,00", "Tutar:|1.000,00 TL"},
        {"Stok Kodu|Tutar"});
    // The window stands on F-3 when it opens. F-2 must be missing because this command prints the
    // current job, not the list.
    row("subcontracting job", jobs, "Raporlar/Yazdır", "", "fason1.frf",
        {"FASON İŞ FİŞİ", "F-3", "Örnek Fasoncu Şti.", "Pamuklu Kumaş"},
        {"Toplam Tutar:|1.180,00", "Kalan Tutar:|680,00"}, {"F-2"});
    row("subcontracting report 1", jobs, "Raporlar/Fason Raporu 1", "", "fasonraporu1.frf",
        {"FASON RAPORU", "F-1", "F-2", "F-3", "İPTAL"}, {"Toplam TL|1.180,00", "Toplam USD|236,00"}, {"1.770,00"});
    // The four figures are VAT, total, paid and remaining, for TL from F-3 and for USD from F-2.
    // The cancelled job would add 90 and 590 to the first two TL figures.
    row("subcontracting report 2", jobs, "Raporlar/Fason Raporu 2", "", "fasonraporu2.frf", {"FASON ÖDEME RAPORU"},
        {"Toplam TL|180,00|1.180,00|500,00|680,00", "Toplam USD|36,00|236,00|0,00|236,00"});
    row("dye works slip", QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane"), "button:Boyahane Fişi Yazdır", "",
        "boyahane1.frf", {"BOYAHANE FİŞİ", "B-5", "Kumaşçı Ünal"}, {"Genel Toplam:|1.200,00"});
    row("printing order form", QStringLiteral("[Sektörel]/Matbaa-Basım"), "button:Sipariş Formu Yazdır", "",
        "matbaa1.frf", {"SİPARİŞ FORMU", "M-9", "Güneş Yayıncılık", "Fatura Koçanı"}, {"Fatura Tutarı:|885,00"});

    row("hotel voucher", QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon"), "button:Voucher Formu Yazdır", "",
        "otelrezervasyon1.frf", {"OTEL REZERVASYON VOUCHER", "V-3", "Türk Lirası Ağaoğlu", "Şirin Otel", "20.12.2026"},
        {"Genel Toplam TL:|3.000,00"}, {"V-2"});
    // The booking in USD is listed and counts in the total at its TL value, so there is one total
    // and no USD line. V-1 is still listed by number, although its 1.000 is left out of the sum.
    row("hotel report 1", hotelReports, "Yazdır/Rezervasyon Raporu 1", "", "otelrezervasyonraporu1.frf",
        {"REZERVASYON RAPORU", "V-1", "V-2", "V-3", "TL karşılığı"}, {"Toplam TL|7.250,00"}, {"8.250,00"});
    row("hotel report 2", hotelReports, "Yazdır/Rezervasyon Raporu 2", "", "otelrezervasyonraporu2.frf",
        {"REZERVASYON KAR RAPORU"}, {"Toplam TL|7.250,00|5.800,00|1.450,00"});
    row("hotel customers", hotelReports, "Yazdır/Otel Müşteri Listesi", "", "otelmusteriraporu1.frf",
        {"OTEL MÜŞTERİ LİSTESİ", "Dolar Ödeyen Çelik"}, {"Toplam TL|7.250,00"});
    row("hotel list", hotelReports, "Yazdır/Rezervasyon Otel Listesi", "", "rezarvasyonotelraporu1.frf",
        {"REZERVASYON OTEL LİSTESİ", "Şirin Otel"}, {"Toplam TL|5.800,00"});
    // The "Cariunvan" order is chosen in the window before the print and decides the groups: one
    // per customer, here the USD customer with the TL value 4.250,00.
    row("hotel groups", hotelReports, "Yazdır/İndexe Göre Grup Rapor", "Cariunvan", "otelrezervasyongrupraporu1.frf",
        {"REZERVASYON GRUP RAPORU", "Dolar Ödeyen Çelik", "Türk Lirası Ağaoğlu"}, {"Dolar Ödeyen Çelik|4.250,00"});

    row("translation report 1", translations, "Listeler/Tercüme Raporu 1", "", "tercumeraporu1.frf",
        {"TERCÜME RAPORU", "T-1", "T-2", "T-3", "İNGİLİZCE - TÜRKÇE"}, {"Toplam TL|1.200,00", "Toplam USD|300,00"},
        {"2.199,00"});
    row("translation report 2", translations, "Listeler/Tercüme Raporu 2", "", "tercumeraporu2.frf",
        {"TERCÜME İŞ LİSTESİ", "Çevirmen Şule"}, {"Toplam TL|1.200,00", "Toplam USD|300,00"});
    // Income, cost and profit per currency: 1.200 - 400 = 800 in TL and 300 - 100 = 200 in USD.
    row("translation income", translations, "Listeler/Gelir-Gider Raporu", "", "tercumegelirgider1.frf",
        {"TERCÜME GELİR-GİDER RAPORU"}, {"Toplam TL|1.200,00|400,00|800,00", "Toplam USD|300,00|100,00|200,00"});
    row("translation customers", translations, "Listeler/Müşteri Listesi", "", "tercumemusteriraporu1.frf",
        {"TERCÜME MÜŞTERİ LİSTESİ", "Işık Hukuk Bürosu"}, {"Toplam TL|1.200,00"});
    row("translators", translations, "Listeler/Cevirmen Listesi", "", "tercumecevirmenraporu1.frf",
        {"ÇEVİRMEN LİSTESİ", "Çevirmen Şule"}, {"Toplam TL|400,00", "Toplam USD|100,00"});
    // The closing 3 is a count of jobs. It includes the cancelled one, unlike the money totals of
    // the other reports.
    row("translation groups", translations, "Listeler/İndexe Göre Grup Rapor", "Kayitno", "tercumegrupraporu1.frf",
        {"TERCÜME GRUP RAPORU"}, {"Genel Toplam|3"});

    // The window opens on T-3, the last job added, whose 1.000,00 net and 200,00 VAT make
    // 1.200,00.
    row("translation order form", QStringLiteral("[Sektörel]/Tercüme"), "Raporlar/Sipariş Formu Yazdır", "",
        "tercume1.frf", {"TERCÜME SİPARİŞ FORMU", "T-3"},
        {"Tutar (TL) :|1.000,00", "Kdv (TL) :|200,00", "GENEL TOPLAM (TL) :|1.200,00"});

    // Amounts in different currencies are totalled apart; just the TL equivalent adds both
    // properties, 2.500.000 + 6.375.000.
    row("property report 1", estates, "Yazdır/Emlak Raporu 1", "", "emlakraporu1.frf",
        {"EMLAK RAPORU", "Çamlıca Villası", "Ödemiş Dairesi"},
        {"Toplam TL|2.500.000,00", "Toplam USD|150.000,00", "TL Karşılığı|8.875.000,00"});
    row("property report 2", estates, "Yazdır/Emlak Raporu 2", "", "emlakraporu2.frf",
        {"EMLAK SATIŞ RAPORU", "Satıcı Gül"}, {"Toplam USD|150.000,00"});
    // This report totals the commission, not the price: a fiftieth of 2.500.000 and of 150.000.
    row("property report 3", estates, "Yazdır/Emlak Raporu 3", "", "emlakraporu3.frf", {"EMLAK KOMİSYON RAPORU"},
        {"Toplam TL|50.000,00", "Toplam USD|3.000,00"});
    row("property summary", estates, "Satış Raporu/Özet", "", "emlakozetraporu1.frf",
        {"EMLAK ÖZET RAPORU", "Ödemiş Dairesi"}, {"TL Karşılığı|8.875.000,00"});
    row("property in full", estates, "Satış Raporu/Tam", "", "emlaktamraporu1.frf",
        {"EMLAK TAM RAPORU", "Çamlıca Villası", "Ödemiş Dairesi", "SATILIK"},
        {"Fiyat:|150.000,00 USD", "TL Karşılığı:|6.375.000,00"});

    for (const auto& [name, command, layout] :
         {std::tuple{"service form", "button:İş Emri Yazdır", "isemri1.frf"},
          std::tuple{"service work order", "Yazdır/Servis İş Emri", "servisisemri1.frf"},
          std::tuple{"service offer 1", "Yazdır/Teklif Formu 1", "servisteklif1.frf"},
          std::tuple{"service offer 2", "Yazdır/Teklif Formu 2", "servisteklif2.frf"},
          std::tuple{"service form fr3", "Yazdır/Servis Formu Fr3", "servisformu1.fr3"}})
        row(name, QStringLiteral("Diğer/İş Programı"), command, "", layout, {"Servis Müşterisi Kaya"});
    // The contracts name the price and the fifth paid down with their currency, for E-2 as the
    // last property added. The empty list of texts still leaves the seller's title and tax number
    // to be checked.
    row("property sale contract", QStringLiteral("[Sektörel]/Emlak"), "Yazdır/Satış Sözleşmesi", "",
        "emlaksatissozlesmesi1.frf", {}, {"Satış Bedeli|150.000,00 USD", "Peşinat|30.000,00 USD"});
    row("property purchase contract", QStringLiteral("[Sektörel]/Emlak"), "Yazdır/Alım Sözleşmesi", "",
        "emlakalimsozlesmesi1.frf", {}, {"Alım Bedeli|150.000,00 USD", "Peşinat|30.000,00 USD"});
    row("property rental contract", QStringLiteral("[Sektörel]/Emlak"), "Yazdır/Kıra Sözleşmesi", "",
        "emlakkirasozlesmesi1.frf", {}, {"Kira Bedeli|150.000,00 USD"});
    row("property information card", QStringLiteral("[Sektörel]/Emlak"), "button:Emlak Bilgi Kartı Bas", "",
        "emlakbilgiformu1.frf", {"Ödemiş Dairesi"}, {"150.000,00 USD"});
    row("ticket", QStringLiteral("[Sektörel]/Turizm/Bilet Satış"), "İşlemler/Bileti Yazdır", "", "bilet1.frf",
        {"B-41", "Yolcu Demir"});
    // The sum, down payment and balance must stand on one line. The two notes differ in due date
    // and by 0,50 in amount, so a note printed twice would be noticed. "BesBin" is 5.000 written
    // out in words, expected without the Turkish ş.
    row("installation contract", QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"), "Raporlar/Sözleşme Bas", "",
        "sozlesme1.frf", {"S-19", "Kombi Müşterisi Ak", "Açıklama: Kat 3 daire"},
        {"5.000,00|1.250,00|3.750,00", "Senet 1-2|Vade:|20.12.2026|1.875,00|TL|PORTFÖY",
         "Senet 2-2|Vade:|27.12.2026|1.875,50|TL|PORTFÖY", "Not:|Kombi balkona, sayaç girişe", "Yalnız :|BesBin TL"});
    row("installation work order", QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"), "Raporlar/İş Emri Çıkar", "",
        "is_cikis_emri.frf", {"İŞ ÇIKIŞ EMRİ", "S-19", "Kombi Müşterisi Ak"}, {"5.000,00|3.750,00"});

    row("depot report", QStringLiteral("class:Tfrm_depobilgisi"), "Rapor/Depo Raporu 1", "", "depobilgisi1.frf",
        {"DEPO RAPORU", "Ambarlı Depo", "Şile"}, {"Toplam|1.200|450|750"});
    row("depot list", QStringLiteral("class:Tfrm_depobilgisi"), "Rapor/Depo Listesi", "", "depolistesi1.frf",
        {"DEPO LİSTESİ", "Ambarlı Depo", "Şile"}, {"Toplam|1.200|450|750"});
    row("ship list", QStringLiteral("class:Tfrm_gemibilgisi"), "Rapor/Gemi Listesi", "", "gemilistesi1.frf",
        {"GEMİ LİSTESİ", "ŞİLE", "241211-105233", "Buğday"}, {"Toplam|1.500|450|1.050"});
    row("ship report", QStringLiteral("class:Tfrm_gemibilgisi"), "Rapor/Gemi Raporu 1", "", "gemiraporu1.frf",
        {"GEMİ RAPORU", "ŞİLE", "Alıcı Un A.Ş.", "12,5000"}, {"Toplam|1.500|450|1.050"});
    row("carnet list", QStringLiteral("class:Tfrm_nakliyeintkarne"), "İşlemler/Yazdır", "", "karneraporu1.fr3",
        {"TIR KARNESİ RAPORU", "K-77", "34 ÇĞ 123"});

    // The stock report's price list, reports and inventories, each inventory at the price its caption names.
    const QString stock = QStringLiteral("class:Tfrm_stokrapor");
    row("stock price list", stock, "Yazdır/Fiyat Listesi", "", "stokfiyatlistesi.frf",
        {"STOK FİYAT LİSTESİ", "Çelik Vida", "Pirinç Somun"}, {"S-1|Çelik Vida|Adet|4,25"});
    row("stock report 1", stock, "Yazdır/Stok Raporu 1", "", "stokraporu1.frf", {"STOK RAPORU"},
        {"S-1|Çelik Vida|50|10|40", "S-2|Pirinç Somun|22|10|12"});
    row("stock report 2", stock, "Yazdır/Stok Raporu 2", "", "stokraporu2.frf", {"STOK RAPORU 2"},
        {"S-1|Çelik Vida|40|2,50|4,25"});
    // Stock left times buying price 3: 40 at 3,00 is 120,00 and 12 at 1,75 is 21,00, in all 141,00
    // TL. The dollar card, 10 at 3,00, is totalled on its own as 30,00 USD. 171,00 would be the
    // two currencies added together.
    row("stock inventory 1", stock, "Yazdır/Stok Envanter Raporu 1 (Alış Fıyatı 3 Üzerinden)", "", "stokenvanteri1.frf",
        {"STOK ENVANTERİ (ALIŞ FİYATI 3 ÜZERİNDEN)"},
        {"S-1|40|3,00|120,00", "S-2|12|1,75|21,00", "S-3|10|3,00|USD|30,00", "Toplam Tutar:|141,00 TL",
         "Toplam Tutar:|30,00 USD"},
        {"171,00"});
    // The same stock at buying price 1: 100,00 + 18,00 = 118,00 TL and 20,00 USD; mixed they would
    // read 138,00. The prices of the cards differ between the three inventories, so a layout using
    // the wrong price column fails.
    row("stock inventory 2", stock, "Yazdır/Stok Envanter Raporu 2 (Alış Fıyatı 1 Üzerinden)", "", "stokenvanteri2.frf",
        {"STOK ENVANTERİ (ALIŞ FİYATI 1 ÜZERİNDEN)"},
        {"S-1|40|2,50|100,00", "S-2|12|1,50|18,00", "S-3|10|2,00|USD|20,00", "Toplam Tutar:|118,00 TL",
         "Toplam Tutar:|20,00 USD"},
        {"138,00"});
    // At selling price 1 the cards come to 170,00 + 24,00 = 194,00 TL and 50,00 USD, and 244,00
    // would be the mixed sum.
    row("stock inventory 3", stock, "Yazdır/Stok Envanter Raporu 3 (Satış Fıyatı 1 Üzerinden)", "",
        "stokenvanteri3.frf", {"STOK ENVANTERİ (SATIŞ FİYATI 1 ÜZERİNDEN)"},
        {"S-1|40|4,25|170,00", "S-2|12|2,00|24,00", "S-3|10|5,00|USD|50,00", "Toplam Tutar:|194,00 TL",
         "Toplam Tutar:|50,00 USD"},
        {"244,00"});
    row("car rentals", QStringLiteral("[Sektörel]/Turizm/Araç Kıralama"), "button:Yazdır", "", "rentacar1.frf",
        {"ARAÇ KİRALAMA LİSTESİ", "Yolcu Ayşe Öztürk"},
        {"34 KR 77|FİAT Egea|10.12.2026|13.12.2026|3|KIRADA|4.500,00|1.500,00"});
    row("freight prices", QStringLiteral("class:Tfrm_nakliyefiyatlari"), "button:Yazdır", "", "nakliyefiyatlari1.frf",
        {"NAKLİYE FİYAT LİSTESİ"}, {"Anadolu Lojistik|İSTANBUL|ANKARA|TON|850,00|TL|01.12.2026 - 31.12.2026"});

    // The delivery address is put together from three columns: street, district and province. P-88
    // belongs to the international position in the same table and must not show up here.
    row("domestic waybill", QStringLiteral("[Sektörel]/Nakliye/Nakliye"), "FİŞLER/Taşıma İrsaliyesi", "",
        "nakliyetasimairsaliyesi1.frf", {"TAŞIMA İRSALİYESİ", "Şeker", "Alıcı Market"},
        {"Belge No|5501", "Tarih|14.12.2026", "Gönderen|Gönderen Gıda A.Ş.", "Boşaltma Yeri|Liman Yolu 4 Çiğli İzmir"},
        {"P-88"});
    // The same layout file as the domestic waybill, printed from another window. Here the number
    // comes from the position, the date is the loading date, and the unloading place is a city and
    // a country.
    row("international waybill", QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye"), "FİŞLER/Taşıma İrsaliyesi",
        "", "nakliyetasimairsaliyesi1.frf", {"TAŞIMA İRSALİYESİ", "Halı"},
        {"Belge No|P-88", "Tarih|11.12.2026", "Gönderen|Dış Gönderici GmbH", "Boşaltma Yeri|München Almanya"});
    // The carrier's invoices and transport document name the seller above their heading.
    for (const auto& [name, command, layout] :
         {std::tuple{"international invoice abroad", "Faturalar/YurtDışı Doviz", "nakliyeintfatura1.frf"},
          std::tuple{"international invoice at home", "Faturalar/Yurtiçi Doviz", "nakliyeintfatura2.frf"},
          std::tuple{"international invoice in TL", "Faturalar/Yurtiçi TL", "nakliyeintfatura3.frf"},
          std::tuple{"international invoice with VAT", "Faturalar/Yurtiçi KDV Doviz", "nakliyeintfatura4.frf"},
          std::tuple{"international invoice with VAT in TL", "Faturalar/Yurtiçi KDV TL", "nakliyeintfatura5.frf"}})
        row(name, QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye"), command, "", layout, {"Müşteri İhracat"});
    for (const auto& [name, command, layout] :
         {std::tuple{"air invoice", "Faturalar/Fatura 1", "havafatura1.frf"},
          std::tuple{"air invoice in currency", "Faturalar/Fatura 2", "havafatura2.frf"},
          std::tuple{"sea invoice", "Faturalar/Fatura 3", "havafatura3.frf"},
          std::tuple{"road invoice", "Faturalar/Fatura 4", "havafatura4.frf"},
          std::tuple{"air transport document", "İşlemler/Yazdır", "havatasima1.frf"}})
        row(name, QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı"), command, "", layout,
            {"Hava Müşterisi Kılıç"});
    // The titles are passed through fromUtf8 as they hold letters outside Latin-1. All three slips
    // come from the same window as the domestic waybill and so must show that job's date and
    // delivery address.
    for (const auto& [name, command, layout, title] :
         {std::tuple{"loading slip", "FİŞLER/Araç Yükleme Fişi", "nakliyeyuklemefisi1.frf", "ARAÇ YÜKLEME FİŞİ"},
          std::tuple{"dispatch slip", "FİŞLER/Sevk ve Tesellum Fişi", "nakliyesevktesellum1.frf",
                     "SEVK VE TESELLÜM FİŞİ"},
          std::tuple{"shipment report", "FİŞLER/Nakliye Sevkiyat Raporu", "nakliyefisi1.frf",
                     "NAKLİYE SEVKİYAT RAPORU"}})
        row(name, QStringLiteral("[Sektörel]/Nakliye/Nakliye"), command, "", layout, {QString::fromUtf8(title)},
            {"Tarih|14.12.2026", "Boşaltma Yeri|Liman Yolu 4 Çiğli İzmir"});
}

// Opening the window calls the shower set below, which presses the row's command; the preview this
// brings up is written to a PDF and closed by a timer. What the callbacks read is kept in locals
// and compared after open() has returned, because QVERIFY inside a lambda leaves just the lambda.
void TestLayoutPrints::everyShippedLayoutPrintsItsDocumentThroughItsCommand()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    QFETCH(QString, sort);
    QFETCH(QString, layout);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    Program& p = *m_program;
    // The recorder is shared by all rows. Emptied here, it holds this row's messages alone when
    // they are quoted below.
    p.messages.shown.clear();
    QString printed;
    QString layoutFile;
    QStringList cut;  ///< the rows' texts too long for their boxes
    bool triggered = false;
    // Replaces the way the opener shows a window. The lambda holds references to this function's
    // locals and stays set after the function ends, so a later test has to set its own shower
    // before opening anything, as the voucher test does.
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        // The order box exists on report windows alone, and it must be set before the command is
        // pressed because the group prints follow it.
        if (auto* report = qobject_cast<shell::ReportWindow*>(&dialog); report && !sort.isEmpty())
            report->cmb_index1->setCurrentText(sort);
        QObject* target = commandOf(dialog, command);
        QVERIFY2(target, qPrintable(command));
        // Only what the user can reach is pressed: a hidden button proves no print.
        QVERIFY2(test::unreachable(target).isEmpty(), qPrintable(test::unreachable(target)));
        // The preview's document, written as a PDF and read back, then the preview closed.
        QTimer::singleShot(0, qApp, [&] {
            // Waits, with events running, until the preview is the active modal window. The timer
            // was started before the press because the press may not return while a modal preview
            // is open.
            QTRY_VERIFY(qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget()));
            auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget());
            // The bare file name is kept so that it can be compared with the row's layout: a
            // command that prints the right data through the wrong layout must fail too.
            layoutFile = QFileInfo(preview->document().layout().fileName).fileName();
            printed =
                test::printedPdfText(preview->document(), QDir(p.folder.path()).filePath(QStringLiteral("p.pdf")));
            // Only the row bands are measured, while the preview and its document still exist;
            // headings and titles are not part of this check.
            cut = test::textsOutsideTheirBoxes(preview->document(), ReportBand::Type::MasterData);
            preview->close();
        });
        QVERIFY(test::press(target));
        // Reached only if the checks in this lambda passed, since a failing one returns early. The
        // test verifies the flag after open() and so tells a missed press apart from an empty
        // print.
        triggered = true;
        dialog.close();
    });
    // The 6 is the length of "class:". By the time open() returns, the shower has run and the
    // window is closed again.
    const shell::ModuleOpener::Outcome opened = window.startsWith(QLatin1String("class:"))
                                                    ? p.opener.open(shell::WindowRequest::to(window.mid(6)))
                                                    : p.opener.open(window);
    QCOMPARE(opened, shell::ModuleOpener::Outcome::Opened);
    QVERIFY(triggered);
    // An empty text means no preview was read. The messages the program would have shown its user
    // then serve as the failure's explanation.
    QVERIFY2(!printed.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(layoutFile, layout);
    // The seller's title and tax number are put in front of the row's own texts, so they are
    // checked for each layout, even where a row lists no texts.
    for (const QString& text : QStringList{kSeller, kSellerTax} + shown)
        QVERIFY2(printed.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + printed));
    // contains() on the whole text would accept a caption and a figure from different places.
    // Splitting at "|" and asking for one line ties a total to its caption.
    for (const QString& line : lines)
        QVERIFY2(onOneLine(printed, line.split(QLatin1Char('|'))),
                 qPrintable(line + QStringLiteral(" not on one line of:\n") + printed));
    // A text cut at its box's edge still reads whole in the PDF's text: its box is measured.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // An entry without "|" is a single part and so must not appear on any line at all; a joined
    // entry forbids just the combination.
    for (const QString& text : absent)
        QVERIFY2(!onOneLine(printed, text.split(QLatin1Char('|'))),
                 qPrintable(text + QStringLiteral(" in:\n") + printed));
}

// One booking per currency. The extra service is 1.250,00 in both, so there the currency behind
// the amount is what tells the two rows apart.
void TestLayoutPrints::aBookingsVoucherPricesTheRoomInTheBookingsCurrency_data()
{
    QTest::addColumn<QString>("voucher");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("extra");
    // 100 USD and 3.000 TL bookings, each a room at a quarter of its total, VAT
    // 18 % inside: 100 / 1,18 = 84,75 + 15,25; 3.000 / 1,18 = 2.542,37 + 457,63.
    QTest::newRow("USD booking") << QStringLiteral("V-2") << QStringLiteral("25,00 USD") << QStringLiteral("84,75 USD")
                                 << QStringLiteral("15,25 USD") << QStringLiteral("1.250,00 USD");
    QTest::newRow("TL booking") << QStringLiteral("V-3") << QStringLiteral("750,00 TL") << QStringLiteral("2.542,37 TL")
                                << QStringLiteral("457,63 TL") << QStringLiteral("1.250,00 TL");
}

void TestLayoutPrints::aBookingsVoucherPricesTheRoomInTheBookingsCurrency()
{
    // The voucher printed the TL price whatever the booking's currency: a
    // booking at 25 USD a night read "Oda Fiyatı 0,00 TL".
    QFETCH(QString, voucher);
    QFETCH(QString, price);
    QFETCH(QString, net);
    QFETCH(QString, vat);
    QFETCH(QString, extra);
    Program& p = *m_program;
    QString printed;
    bool looked = false;
    // Works as in the test above, with one step more: the window is moved to the wanted booking
    // before the button is pressed. The window opens on the newest booking, so without this the
    // USD row would print V-3.
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        QObject* target = commandOf(dialog, QStringLiteral("button:Voucher Formu Yazdır"));
        QVERIFY2(test::unreachable(target).isEmpty(), qPrintable(test::unreachable(target)));
        // locate() belongs to the window's dataset, which the plain QDialog does not offer, hence
        // the cast. A false result means that the data set has no such voucher, and the test stops
        // before printing the wrong one.
        auto* window = qobject_cast<shell::ModuleWindow*>(&dialog);
        QVERIFY(window);
        QVERIFY(window->dataset().locate(QStringLiteral("VOUCHERNO"), voucher));
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget()));
            auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget());
            printed =
                test::printedPdfText(preview->document(), QDir(p.folder.path()).filePath(QStringLiteral("v.pdf")));
            preview->close();
        });
        QVERIFY(test::press(target));
        looked = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon")), shell::ModuleOpener::Outcome::Opened);
    // False when a check inside the shower failed and left the lambda early, so the text below is
    // not judged on a print that did not take place.
    QVERIFY(looked);
    // Confirms first that the PDF is of the wanted booking; the figures after it would otherwise
    // be compared with another voucher.
    QVERIFY2(printed.contains(voucher), qPrintable(printed));
    QVERIFY2(onOneLine(printed, {QStringLiteral("Oda Fiyatı"), price}), qPrintable(printed));
    // The totals read in the booking's currency too: a USD booking's net and
    // VAT lines read "0,00" from the TL columns.
    QVERIFY2(onOneLine(printed, {QStringLiteral("Toplam Tutar:"), net}), qPrintable(printed));
    QVERIFY2(onOneLine(printed, {QStringLiteral("KDV %18:"), vat}), qPrintable(printed));
    // An extra service's amount printed as a bare number ("1250").
    QVERIFY2(onOneLine(printed, {QStringLiteral("Havalimanı Transferi"), extra}), qPrintable(printed));
}

// One row per layout file, named after it, so a failure names the layout at once. The list is
// fixed: a new layout is not checked until it is added here.
void TestLayoutPrints::aFigureColumnsHeadingStoodLeftOverTheNextColumnsFigures_data()
{
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"tasimarapor1.frf", "tasimarapor2.frf", "tasimarapor3.frf", "gumrukraporu1.frf",
                               "gumrukraporu2.frf", "gemilistesi1.frf", "gemiraporu1.frf", "depolistesi1.frf",
                               "havamasraf1.frf", "masrafraporu1.frf", "aracraporu1.frf"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

void TestLayoutPrints::aFigureColumnsHeadingStoodLeftOverTheNextColumnsFigures()
{
    // A heading stands over its column as the column's figures do: over a
    // column of right-aligned figures it is right-aligned, or the figures
    // read as the next column's.
    QFETCH(QString, layout);
    // The file is read as plain JSON and not through ReportLayout, so the test sees the alignment
    // as it is written in the shipped file.
    QFile file(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray bands = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("bands")).toArray();
    // Returns the objects of the first band of the given type, or an empty array if there is none.
    const auto objects = [&bands](const char* type) {
        for (const QJsonValue& band : bands)
            if (band.toObject().value(QStringLiteral("type")).toString() == QLatin1String(type))
                return band.toObject().value(QStringLiteral("objects")).toArray();
        return QJsonArray();
    };
    const QJsonArray headings = objects("pageHeader");
    const QJsonArray figures = objects("masterData");
    // Without this a renamed key or band type would give empty arrays, the loops would find
    // nothing and the test would pass without comparing anything.
    QVERIFY(!headings.isEmpty() && !figures.isEmpty());
    // A missing "align" reads as an empty text and counts as not right-aligned.
    const auto right = [](const QJsonObject& o) {
        return o.value(QStringLiteral("align")).toString() == QLatin1String("right");
    };
    // Positions are compared with a tolerance of 0.6, so boxes at 40.0 and 40.5 are the same
    // column and boxes at 40.0 and 41.0 are not.
    const auto same = [](const QJsonObject& a, const QJsonObject& b, const char* key) {
        return std::abs(a.value(QLatin1String(key)).toDouble() - b.value(QLatin1String(key)).toDouble()) < 0.6;
    };
    QStringList leftOver;
    // A heading belongs to a figure column when both its left edge and its width agree. It is
    // reported by its text if the figures under it are right-aligned and it is not. Headings that
    // span several columns match no figure box and are passed over.
    for (const QJsonValue& h : headings)
        for (const QJsonValue& f : figures)
            if (same(h.toObject(), f.toObject(), "x") && same(h.toObject(), f.toObject(), "w") && right(f.toObject()) &&
                !right(h.toObject()))
                leftOver << h.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(leftOver, QStringList());
}

// First collects the pairs into one long sheet and notes their expected words, then prints that
// sheet once and searches the PDF's words for each pair. Pairs are taken in the order
// right-aligned box first, so each meeting is found once.
void TestLayoutPrints::aRightAlignedTextReadsApartFromTheLeftAlignedTextItMeets()
{
    // Headings and figures drawn box against box, a right-aligned one ending
    // where a left-aligned one starts, printed as one word: "TutarP.B",
    // "1.250,00USD". Every such pair of every shipped layout is printed on a
    // sheet of its own line, at its fonts and widths, and read back from the
    // PDF: the two read as two words with at least 2 mm between them (a word
    // space at these sizes is about 1 mm: less reads as one phrase).
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    ReportLayout sheet;
    sheet.marginLeft = sheet.marginRight = sheet.marginTop = sheet.marginBottom = 5;
    ReportBand lines;
    lines.type = ReportBand::Type::ReportTitle;
    struct Pair {
        QString file, left, right;
    };
    std::vector<Pair> pairs;
    double y = 0, width = 0;
    // A fixed caption is printed as it stands. A box bound to a field, an empty one or one with a
    // bracketed expression has no text of its own here and gets the sample figure instead. The
    // result is therefore not empty, which the word splitting further down relies on.
    const auto sample = [](const ReportObject& o, const char* figure) {
        const QString text = o.text.trimmed();
        return o.field.isEmpty() && !text.isEmpty() && !text.contains(QLatin1Char('[')) ? text
                                                                                        : QString::fromLatin1(figure);
    };
    // Two boxes share a line when they overlap by more than half the height of the lower one. With
    // boxes 5 mm high at 10 and 12 the overlap is 3 mm and they do; at 10 and 13 it is 2 mm and
    // they don't.
    const auto sameLine = [](const QRectF& a, const QRectF& b) {
        return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 0.5 * std::min(a.height(), b.height());
    };
    for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files)) {
        const ReportLayout l = ReportLayout::load(shipped.filePath(file));
        for (const ReportBand& b : l.bands)
            for (const ReportObject& a : b.objects)
                for (const ReportObject& c : b.objects) {
                    // Keeps a pair when a right-aligned box ends within 0.6 mm of where a
                    // left-aligned box starts on the same line. Texts with line breaks are left
                    // out, since their last and first words need not stand side by side.
                    if (!a.isTextual() || !c.isTextual() || a.align != ReportObject::HAlign::Right ||
                        c.align != ReportObject::HAlign::Left || std::abs(a.rect.right() - c.rect.left()) > 0.6 ||
                        !sameLine(a.rect, c.rect) || a.text.contains(QLatin1Char('\n')) ||
                        c.text.contains(QLatin1Char('\n')))
                        continue;
                    // The shift that brings the higher box of the pair to y and keeps the two at
                    // their distance: with tops at 12 and 12.5 and y at 30 it is 18, and the boxes
                    // land at 30 and 30.5. Horizontal positions stay untouched, as the gap is what
                    // is measured.
                    const double top = y - std::min(a.rect.top(), c.rect.top());
                    // Works on copies, so the loaded layout keeps its fields. The text must be set
                    // before the field is cleared, because sample() looks at the field to decide
                    // between caption and figure.
                    for (ReportObject o : {a, c}) {
                        o.text = sample(o, o.align == ReportObject::HAlign::Right ? "1.250,00" : "USD");
                        o.field.clear();
                        o.name.clear();
                        o.stretch = o.wordWrap = false;
                        // A box without a font of its own inherits its layout's. On this sheet it
                        // would get the sheet's default instead and be measured at the wrong size,
                        // so the inherited values are written into the box.
                        if (o.font.family.isEmpty()) o.font.family = l.font.family;
                        if (o.font.size <= 0) o.font.size = l.font.size;
                        o.rect.translate(0, top);
                        width = std::max(width, o.rect.right());
                        lines.objects.push_back(o);
                    }
                    pairs.push_back({file, sample(a, "1.250,00"), sample(c, "USD")});
                    // The next pair starts 2 mm below the lower edge of this one. That distance
                    // keeps the words of neighbouring pairs apart when they are matched by height
                    // below.
                    y = std::max(a.rect.bottom(), c.rect.bottom()) + top + 2;
                }
    }
    // Guards against passing on nothing, for instance when the folder is not found or the layouts
    // no longer load.
    QVERIFY(pairs.size() > 60);
    lines.height = y;
    sheet.bands.push_back(lines);
    // The widest right edge plus the two side margins of 5 mm, and likewise for the height, so
    // that the whole sheet fits on one page.
    sheet.pageWidth = width + 10;
    sheet.pageHeight = y + 10;
    Report report;
    report.setLayout(sheet);
    QTemporaryDir folder;
    const std::vector<test::PrintedWord> words =
        test::printedPdfWords(*report.prepare(), folder.filePath(QStringLiteral("gap.pdf")));
    constexpr double kPtPerMm = 72.0 / 25.4;
    QStringList runTogether;
    for (const Pair& p : pairs) {
        // Only the words at the seam matter: for "Toplam Tutar" beside "P.B" these are "Tutar" and
        // "P.B". Neither list can be empty, since sample() returned a text that is not blank.
        const QString last = p.left.split(QLatin1Char(' '), Qt::SkipEmptyParts).constLast();
        const QString first = p.right.split(QLatin1Char(' '), Qt::SkipEmptyParts).constFirst();
        double gap = -1;  // none found: the two came out as one word
        for (const test::PrintedWord& l : words) {
            if (l.text != last) continue;
            // A partner has the expected text, starts further right and has its centre within 4
            // points of the left word's. Pairs are at least 2 mm, about 5.7 points, apart on the
            // sheet, so a word of the next line does not qualify.
            for (const test::PrintedWord& r : words)
                if (r.text == first && std::abs(r.box.center().y() - l.box.center().y()) < 4 &&
                    r.box.left() > l.box.left() && (gap < 0 || r.box.left() - l.box.right() < gap))
                    gap = r.box.left() - l.box.right();
        }
        // Two millimetres are about 5.67 points. A pair that was not found keeps -1 and falls
        // under the limit as well; it is listed with -0.4 mm, which marks it as run together and
        // not merely close.
        if (gap < 2 * kPtPerMm)
            runTogether
                << QStringLiteral("%1: %2|%3 %4 mm").arg(p.file, p.left, p.right).arg(gap / kPtPerMm, 0, 'f', 1);
    }
    QVERIFY2(runTogether.isEmpty(), qPrintable(QStringLiteral("%1 of %2 pairs run together:\n%3")
                                                   .arg(runTogether.size())
                                                   .arg(pairs.size())
                                                   .arg(runTogether.join(QLatin1Char('\n')))));
}

// Each date box is copied to its own line of one sheet, with a sample date for its text. Three
// lists with the same index remember whose box it is, where it stands and how much room its
// neighbours cost. The engine then prepares the sheet, and each resulting text is measured against
// its box.
void TestLayoutPrints::everyDateBoxOfAShippedLayoutHoldsAWholeDate()
{
    // "İşl.Tarihi" of the stock movement print came out as "18.12.202": a
    // date box narrower than a date at its font cuts the year. Every box of
    // every shipped layout that prints a date or a time (a date or time
    // format, or a date column without one) is printed with a date of the
    // widest digits on a sheet of its own line, and must hold it whole in the
    // room the painter gives its text (its padding, and the gap it keeps from
    // a text it meets), on paper and in the preview at 100 %.
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    ReportLayout sheet;
    sheet.marginLeft = sheet.marginRight = sheet.marginTop = sheet.marginBottom = 5;
    ReportBand lines;
    lines.type = ReportBand::Type::ReportTitle;
    const QDateTime widest(QDate(2000, 10, 28), QTime(20, 48, 38));
    static const QRegularExpression dateLetters(QStringLiteral("[dmyhnsDMYHNS]"));
    // Tells date formats from number formats: "dd.mm.yyyy" has date letters and neither # nor 0,
    // whereas "#,##0.00" is turned away by its digits' placeholders. An empty format is not a date
    // format here and is judged by the field's name instead.
    const auto dateFormat = [](const QString& format) {
        return !format.isEmpty() && !format.contains(QLatin1Char('#')) && !format.contains(QLatin1Char('0')) &&
               format.contains(dateLetters);
    };
    QStringList boxes;
    QList<double> tops;    ///< each box's line on the sheet, below its top margin
    QList<double> insets;  ///< the gap it keeps from the texts it meets, in mm
    double y = 0, width = 0;
    for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files)) {
        const ReportLayout l = ReportLayout::load(shipped.filePath(file));
        for (const ReportBand& b : l.bands)
            for (const ReportObject& placed : b.objects) {
                if (!placed.isTextual() || placed.field.isEmpty()) continue;
                ReportObject o = placed;
                // Without a format the field's name decides: it must contain TARIH in any case. A
                // name with a bracket is taken as an expression, whose result need not be a date,
                // and is left out.
                const bool dated =
                    dateFormat(o.format) || (o.format.isEmpty() && o.field.toUpper().contains(QLatin1String("TARIH")) &&
                                             !o.field.contains(QLatin1Char('(')));
                if (!dated) continue;
                // Must come before the format is cleared. Without a format the program's default
                // date form is used, so the sample is as long as a real print's.
                o.text = o.format.isEmpty() ? displayformat::formatDate(widest.date())
                                            : displayformat::formatValue(widest, o.format);
                // Made while the name is still there: the box printed on the sheet has its name
                // cleared, and this label is what a failure shows.
                boxes << QStringLiteral("%1 %2 %3").arg(file, o.name, o.text);
                o.field.clear();
                o.format.clear();
                o.stretch = o.wordWrap = false;
                if (o.font.family.isEmpty()) o.font.family = l.font.family;
                if (o.font.size <= 0) o.font.size = l.font.size;
                // The box keeps its size but moves to the left edge, away from its neighbours. The
                // engine therefore finds no meeting text on this sheet, and the room such a text
                // would take has to be worked out from the original band.
                o.rect.moveTo(0, y);
                tops << y + sheet.marginTop;
                double inset = 0;
                for (const ReportObject& other : b.objects) {
                    if (&other == &placed || !other.isTextual() ||
                        std::abs(std::min(other.rect.bottom(), placed.rect.bottom()) -
                                 std::max(other.rect.top(), placed.rect.top())) <
                            0.5 * std::min(other.rect.height(), placed.rect.height()))
                        continue;
                    // Where a right-aligned date ends at the start of a left-aligned text, the two
                    // share the gap the engine keeps between them, so half of it is taken off this
                    // box. The condition below does the same for the left side.
                    if (o.align == ReportObject::HAlign::Right && other.align == ReportObject::HAlign::Left &&
                        std::abs(placed.rect.right() - other.rect.left()) <= 0.6)
                        inset += ReportEngine::kMeetingGapMm / 2;
                    if (o.align == ReportObject::HAlign::Left && other.align == ReportObject::HAlign::Right &&
                        std::abs(other.rect.right() - placed.rect.left()) <= 0.6)
                        inset += ReportEngine::kMeetingGapMm / 2;
                }
                // Added for each box along with its label and its top, so that the three lists
                // stay in step; they are later read with one index.
                insets << inset;
                width = std::max(width, o.rect.right());
                y += o.rect.height() + 1;
                o.name.clear();
                lines.objects.push_back(o);
            }
    }
    // As in the pair test, a minimum count, so that the test can't pass because no boxes were
    // collected.
    QVERIFY(boxes.size() > 200);
    lines.height = y;
    sheet.bands.push_back(lines);
    sheet.pageWidth = width + 10;
    sheet.pageHeight = y + 10;
    Report report;
    report.setLayout(sheet);
    const std::shared_ptr<ReportDocument> doc = report.prepare();
    // The loop below reads the first page alone. If the sheet broke onto a second page, the boxes
    // there would go unmeasured.
    QCOMPARE(doc->pageCount(), 1);
    // Each box measured as the engine set it, on paper (10 dots a millimetre)
    // and on the screen; its line tells which layout's box it is.
    constexpr double kPaddingMm = 0.5;  // the painter's on each side of a text
    QStringList cut;
    int measured = 0;
    for (const ReportItem& item : doc->page(1)->items) {
        if (item.kind != ReportItem::Kind::Text) continue;
        ++measured;
        // Finds the index of the line whose top is nearest to the item's, as prepared items do not
        // carry the box's label. Lines are at least 1 mm apart plus the height of a box, so a
        // small shift by the engine still leads to the right one.
        const int line = int(std::min_element(tops.cbegin(), tops.cend(),
                                              [&item](double a, double b) {
                                                  return std::abs(a - item.rect.top()) < std::abs(b - item.rect.top());
                                              }) -
                             tops.cbegin());
        // A box 18 mm wide without neighbours has 18 - 2 × 0.5 = 17 mm for its text; one that
        // meets another text has half the engine's gap less.
        const double room = item.rect.width() - 2 * kPaddingMm - insets.value(line);
        // The same text can come out with a different width in millimetres at different
        // resolutions, as glyph widths are fitted to the dots. A date that fits on paper may
        // therefore still be cut on the screen at 96 dots per inch.
        for (const double dotsPerMm : {10.0, 96.0 / 25.4}) {
            // Nothing is drawn on this image. It gives the font metrics a device with the wanted
            // resolution, so that the font's point size is turned into that many dots and the
            // width can be divided back into millimetres.
            QImage dots(1, 1, QImage::Format_RGB32);
            dots.setDotsPerMeterX(qRound(dotsPerMm * 1000));
            dots.setDotsPerMeterY(qRound(dotsPerMm * 1000));
            const double needed = QFontMetricsF(item.font, &dots).horizontalAdvance(item.text) / dotsPerMm;
            // The 0.05 mm of tolerance absorbs rounding in the conversion between dots and
            // millimetres.
            if (needed <= room + 0.05) continue;
            cut << boxes.value(line) + QStringLiteral(" (%1 mm of room < %2 mm at %3 dots/mm)")
                                           .arg(room, 0, 'f', 1)
                                           .arg(needed, 0, 'f', 1)
                                           .arg(dotsPerMm, 0, 'f', 1);
            // One entry per box is enough, so a box already cut on paper is not listed again for
            // the screen.
            break;
        }
    }
    // Each collected box must have produced one text item. If the engine dropped or split one, the
    // check above would have skipped a box or counted it twice without anyone noticing.
    QCOMPARE(measured, boxes.size());
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 of %2 date boxes cut:\n%3")
                                           .arg(cut.size())
                                           .arg(boxes.size())
                                           .arg(cut.join(QLatin1Char('\n')))));
}

}  // namespace tst_layoutprints

NORELSA_TEST_MAIN(tst_layoutprints, TestLayoutPrints)

#include "tst_layoutprints.moc"

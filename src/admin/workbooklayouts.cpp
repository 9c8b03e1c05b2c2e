/*
 * Supplies the static descriptions that drive the workbook imports: for one target table each, the
 * button and message texts, the key column with its generator, the range of sheet rows and the
 * ordered field names. build() assembles them one block at a time, starting from the defaults in
 * WorkbookLayout and overriding only what differs for that sheet, and workbookLayouts() builds the
 * list on its first call and then hands out the same one. Nothing here opens a workbook or a
 * database; WorkbookImport::run takes one of these descriptions together with the cells. A field's
 * place in its list is its only link to a sheet column, so the order of names is data, not style.
 */
#include "workbookimport.h"

// The fixed sheet layouts of the data control panel's imports. An empty name
// is a sheet column that is not read (the stock sheet's two columns of values
// the stock window computes and never stores).

namespace nor::admin {

namespace {

// Fills the five texts that every block gives and leaves the other members at the defaults from
// the header: first field in column B, key cell B, reading from sheet row 2, limited by the box,
// company taken from the box, nothing replaced. All five parameters are const char*, so two
// arguments given in the wrong order still compile; keep to caption, table, key, generator,
// message.
WorkbookLayout layout(const char* button, const char* table, const char* key, const char* generator,
                      const char* message)
{
    WorkbookLayout l;
    // The caption and the message hold Turkish letters such as İ and ş, which take more than one
    // byte in UTF-8, so they must be decoded as UTF-8. Decoding them as Latin-1 would turn each
    // such letter into two wrong characters.
    l.button = QString::fromUtf8(button);
    // Table, key and generator names are plain ASCII, for which Latin-1 decoding is exact. A name
    // with a Turkish letter would need fromUtf8 here instead.
    l.table = QString::fromLatin1(table);
    l.key = QString::fromLatin1(key);
    l.generator = QString::fromLatin1(generator);
    l.message = QString::fromUtf8(message);
    return l;
}

// Appends one layout per block, and the order of the blocks is the order of the buttons, so moving
// a block moves its button. Each block has its own scope and its own l, so an override set for one
// sheet cannot leak into the next. A setting that a block does not mention is therefore the
// header's default, not the value of the block above.
QList<WorkbookLayout> build()
{
    QList<WorkbookLayout> list;
    {
        // The generator is written out rather than derived from the table, because the names
        // follow no single rule: STOK goes with AUTOINCSTOK, but CARI_HAREKET goes with
        // AUTOINCCARIHAREKET and ARACLAR with AUTOINCARAC. The key column varies too: KAYIT_NO
        // here, FIRMA_CODU's counterpart in the next block, KAYITNO in the later ones.
        WorkbookLayout l = layout("Stok Kartına Excel den Veri Al", "STOK", "KAYIT_NO", "AUTOINCSTOK",
                                  "Stok Kartına Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // With firstColumn 1, the field at index i is read from 0-based sheet column 1 + i:
        // SIRKETKODU (0) from B, STOKNO (1) from C, BOY (73) from column 74, which is BW. The two
        // empty names at indexes 62 and 63 hold the places of columns BL and BM, so URL1 at index
        // 64 is read from BN. Deleting them would shift URL1 and the nine names after it two
        // columns to the left.
        l.fields = {
          QStringLiteral("SIRKETKODU"), QStringLiteral("STOKNO"), QStringLiteral("MALZEMEADI"),
          QStringLiteral("BIRIM"), QStringLiteral("MARKA"), QStringLiteral("URETICI"),
          QStringLiteral("PARABIRIMI"), QStringLiteral("KDV"), QStringLiteral("IKINCIBIRIM"),
          QStringLiteral("BIRIMCARPANI"), QStringLiteral("KODNO"), QStringLiteral("AMBALAJSEKLI"),
          QStringLiteral("DEPOLAMAYERI"), QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"),
          QStringLiteral("TOPLAMGIRISMIKTARI"), QStringLiteral("TOPLAMCIKISMIKTARI"),
          QStringLiteral("KALANSTOKMIKTARI"), QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
          QStringLiteral("SATISFIYATI3"), QStringLiteral("ALISFIYATI1"), QStringLiteral("ALISFIYATI2"),
          QStringLiteral("ALISFIYATI3"), QStringLiteral("ACIKLAMA"), QStringLiteral("GUNCELLEMETARIHI"),
          QStringLiteral("GRUPKODU"), QStringLiteral("MAXMIKTAR"), QStringLiteral("MINTUTAR"),
          QStringLiteral("BARKODKODU"), QStringLiteral("STOKACILISMIKTARI"),
          QStringLiteral("ALISISKONTOORANI"), QStringLiteral("SATISISKONTOORANI"),
          QStringLiteral("ALIMMUHASEBEKODU"), QStringLiteral("SATISMUHASEBEKODU"),
          QStringLiteral("ALIMIADEMUHASEBEKODU"), QStringLiteral("SATISIADEMUHASEBEKODU"),
          QStringLiteral("SATISKARORANI"), QStringLiteral("SATISFIYATI4"), QStringLiteral("SATISFIYATI5"),
          QStringLiteral("ALISFIYATI4"), QStringLiteral("ALISFIYATI5"), QStringLiteral("ALISVADEGUN"),
          QStringLiteral("SATISVADEGUN"), QStringLiteral("DEPOKODU"), QStringLiteral("SONKULTARIHI"),
          QStringLiteral("ORTSATISTUTARI"), QStringLiteral("ORTALISTUTARI"), QStringLiteral("RENK"),
          QStringLiteral("MODEL"), QStringLiteral("MILADGUNSAISI"), QStringLiteral("BEKLEYENSIPARIMIKTARI"),
          QStringLiteral("OTV"), QStringLiteral("BIRIMAGIRLIK"), QStringLiteral("STOKTURU"),
          QStringLiteral("AMBALAJSTOKKODU"), QStringLiteral("WEBYAYINLA"),
          QStringLiteral("SATISKDVMUHASEBEKODU"), QStringLiteral("ALIMKDVMUHASEBEKODU"),
          QStringLiteral("SATISNETTUTAR"), QStringLiteral("ALISNETTUTAR"), QStringLiteral("STOKACIKLAMA"),
          QString(), QString(), QStringLiteral("URL1"),
          QStringLiteral("URL2"), QStringLiteral("SATISISK2"), QStringLiteral("SATISISK3"),
          QStringLiteral("ALIMISK2"), QStringLiteral("ALIMISK3"), QStringLiteral("PARABIRIMI2"),
          QStringLiteral("PARABIRIMI3"), QStringLiteral("EN"), QStringLiteral("BOY")};
        // The list keeps its own copy of l, so a change made to l after this line would not reach
        // the layout; overrides have to be set above it.
        list << l;
    }
    {
        // The record-number column of this table is FIRMA_KODU. Like the key of the other layouts,
        // it is absent from the field list, because its value belongs to the generator and not to
        // a sheet column.
        WorkbookLayout l = layout("Cari Karta Excel den Veri Al", "FIRMALAR", "FIRMA_KODU", "AUTOINCFIRMALAR",
                                  "Cari Karta Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // The 67 names cover columns B to BP. The key cell B is SIRKETKODU, so a row with an empty
        // company cell is passed over even when CARIKOD in column C is filled. Neighbours are easy
        // to mix up: CEP_TEL (index 9, column K) stands before TEL3 (index 10, column L), and
        // ALACAK (AL) before BORC (AM), the reverse of the order in the CARI_HAREKET sheet.
        l.fields = {
          QStringLiteral("SIRKETKODU"), QStringLiteral("CARIKOD"), QStringLiteral("FIRMA_ADI"),
          QStringLiteral("FIRMA_ADI2"), QStringLiteral("ADRES"), QStringLiteral("POSTA_KODU"),
          QStringLiteral("TEL1"), QStringLiteral("TEL2"), QStringLiteral("FAX_TEL"),
          QStringLiteral("CEP_TEL"), QStringLiteral("TEL3"), QStringLiteral("E_MAIL"),
          QStringLiteral("V_DAIRESI"), QStringLiteral("V_NO"), QStringLiteral("WEB_ADRESI"),
          QStringLiteral("NOTU"), QStringLiteral("KAYIT_TARIHI"), QStringLiteral("IL"),
          QStringLiteral("ILCE"), QStringLiteral("ULKE"), QStringLiteral("TEL_ALAN_KODU"),
          QStringLiteral("YETKILI1"), QStringLiteral("YETKILI2"), QStringLiteral("YETKILI3"),
          QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"), QStringLiteral("OZELKOD3"),
          QStringLiteral("CARIDURUMU"), QStringLiteral("KAYITTURU"), QStringLiteral("ISKONTOORANI"),
          QStringLiteral("KREDITUTARI"), QStringLiteral("BANKA"), QStringLiteral("HESAPNO"),
          QStringLiteral("MUSTERITIPI"), QStringLiteral("ILGILI"), QStringLiteral("MUHASEBEKODU"),
          QStringLiteral("ALACAK"), QStringLiteral("BORC"), QStringLiteral("BAKIYE"), QStringLiteral("DURUM"),
          QStringLiteral("TCKIMLIKNO"), QStringLiteral("FKAPALIACIK"), QStringLiteral("KDVORANI"),
          QStringLiteral("VADEGUNSAYISI"), QStringLiteral("CHESAPTURU"), QStringLiteral("HESAPPARABIRIMI"),
          QStringLiteral("SONFATURATARIHI"), QStringLiteral("SONODEMETARIHI"), QStringLiteral("YETKILICEPNO"),
          QStringLiteral("OTOSTOKKODU"), QStringLiteral("KILIT"), QStringLiteral("ALIMMUHASEBEKODU"),
          QStringLiteral("ODENMEMISEVRAKTUTARI"), QStringLiteral("SATISFIYATITURU"),
          QStringLiteral("ALISFIYATITURU"), QStringLiteral("KARORANI"), QStringLiteral("SEVKADRESI"),
          QStringLiteral("DOGUMTARIHI"), QStringLiteral("EVLILIKYILDONUMU"), QStringLiteral("YETKILIEMAILI"),
          QStringLiteral("VADETARIHI"), QStringLiteral("SEKTOR"), QStringLiteral("SIFRE"),
          QStringLiteral("MUTABAKATTARIHI"), QStringLiteral("KULLANICI"), QStringLiteral("DEGISTIRMETARIHI"),
          QStringLiteral("IBANNO")};
        list << l;
    }
    {
        // Stays on the defaults throughout, so reading starts at sheet row 2, ends at the row
        // given in the box, and adds to the rows already in HESAPPLANI. Running the import again
        // does not clear the earlier rows first.
        WorkbookLayout l = layout("Muhasebe Planını Excel den Veri Al", "HESAPPLANI", "KAYITNO", "AUTOINCHESAPPLANI",
                                  "Muhasebe Planı Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // Fifteen names for columns B to P. The key cell B is MUHASEBEKODU, so a row without that
        // code is not read. There is no SIRKETKODU in this list, so the sheet itself carries no
        // company.
        l.fields = {
          QStringLiteral("MUHASEBEKODU"), QStringLiteral("HESAPADI"), QStringLiteral("ANAHESAPKODU"),
          QStringLiteral("GRUPKODU"), QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("HESAPTIPI"),
          QStringLiteral("HESAPCINSI"), QStringLiteral("ALTTALIKODU"), QStringLiteral("SINIFKODU"),
          QStringLiteral("HIYERARSIKODU"), QStringLiteral("EFLASYONHTIPI"), QStringLiteral("EFLASYONHCINSI"),
          QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"), QStringLiteral("ACIKLAMA")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Kasa Modülüne Excel den Veri Al", "KASA", "KAYITNO", "AUTOINCKASA",
                                  "Kasa Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // The key cell B is KASAADI here; the company comes later, as SIRKETKODU at index 7 in
        // column I. The position of the company differs from sheet to sheet, so code that needs it
        // has to look it up by name and not by a fixed column. The last name, KARSIHESAP at index
        // 17, is read from S.
        l.fields = {
          QStringLiteral("KASAADI"), QStringLiteral("EVRAKNO"), QStringLiteral("CARIKOD"),
          QStringLiteral("CARIUNVAN"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("TUTAR"),
          QStringLiteral("ISLEMCINSI"), QStringLiteral("SIRKETKODU"), QStringLiteral("EVRAKKAYITNO"),
          QStringLiteral("EVRAKTURU"), QStringLiteral("ISLEMTURU"), QStringLiteral("DOVIZTUTARI"),
          QStringLiteral("DOVIZKURU"), QStringLiteral("PARABIRIMI"), QStringLiteral("PARABIRIMI2"),
          QStringLiteral("OZELKOD1"), QStringLiteral("ACIKLAMA"), QStringLiteral("KARSIHESAP")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Çek Modülüne Excel den Veri Al", "CEKLER", "KAYITNO", "AUTOINCCEKLER",
                                  "Cek Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // The 30 names cover columns B to AE, with GIRISCARIKODU as the key cell and SIRKETKODU at
        // index 15 in column Q. The two currency groups run in the same order, amount, rate,
        // currency: the GIRIS group in X, Y and Z, the CIKIS group in AA, AB and AC. ISLEMTARIHI
        // (D) comes before TARIHI (G).
        l.fields = {
          QStringLiteral("GIRISCARIKODU"), QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("ISLEMTARIHI"),
          QStringLiteral("KENDICIRO"), QStringLiteral("BORCLUSU"), QStringLiteral("TARIHI"),
          QStringLiteral("BANKA"), QStringLiteral("SUBE"), QStringLiteral("HESAPNO"), QStringLiteral("CEKNO"),
          QStringLiteral("VADELITUTAR"), QStringLiteral("TUTAR"), QStringLiteral("CIKISTARIHI"),
          QStringLiteral("CIKISCARIKODU"), QStringLiteral("CIKISCARIUNVAN"), QStringLiteral("SIRKETKODU"),
          QStringLiteral("CEKTURU"), QStringLiteral("CIKISTURU"), QStringLiteral("CEKDURUMU"),
          QStringLiteral("ODEMEDURUMU"), QStringLiteral("PARABIRIMI"), QStringLiteral("OZELKOD1"),
          QStringLiteral("GIRISDOVIZTUTARI"), QStringLiteral("GIRISDOVIZKURU"),
          QStringLiteral("GIRISPARABIRIMI"), QStringLiteral("CIKISDOVIZTUTARI"),
          QStringLiteral("CIKISDOVIZKURU"), QStringLiteral("CIKISPARABIRIMI"), QStringLiteral("ACIKLAMA"),
          QStringLiteral("MUHASEBEKODU")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Senet Modülüne Excel den Veri Al", "SENETLER", "KAYITNO", "AUTOINCSENETLER",
                                  "Senet Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // Looks like the CEKLER list but cannot be copied from it. TARIHI (E) comes before
        // ISLEMTARIHI (F), and the currency columns are interleaved: GIRISDOVIZTUTARI in T, then
        // CIKISDOVIZKURU, CIKISPARABIRIMI and CIKISDOVIZTUTARI in U to W, then GIRISPARABIRIMI and
        // GIRISDOVIZKURU in X and Y. Sorting them into tidy groups would put rates into amount
        // columns, and since both can be numbers the type check need not notice.
        l.fields = {
          QStringLiteral("GIRISCARIKODU"), QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("BORCLUSU"),
          QStringLiteral("TARIHI"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("VADELITUTAR"),
          QStringLiteral("TUTAR"), QStringLiteral("CIKISTARIHI"), QStringLiteral("CIKISCARIKODU"),
          QStringLiteral("CIKISCARIUNVAN"), QStringLiteral("SIRKETKODU"), QStringLiteral("SENETTURU"),
          QStringLiteral("ODEMEDURUMU"), QStringLiteral("PARABIRIMI"), QStringLiteral("CIKISTURU"),
          QStringLiteral("TEL"), QStringLiteral("SENETSAYISI"), QStringLiteral("OZELKOD1"),
          QStringLiteral("GIRISDOVIZTUTARI"), QStringLiteral("CIKISDOVIZKURU"),
          QStringLiteral("CIKISPARABIRIMI"), QStringLiteral("CIKISDOVIZTUTARI"),
          QStringLiteral("GIRISPARABIRIMI"), QStringLiteral("GIRISDOVIZKURU"), QStringLiteral("ADRES"),
          QStringLiteral("ACIKLAMA"), QStringLiteral("TAHSILDAR"), QStringLiteral("MUHASEBEKODU"),
          QStringLiteral("MUHASEBEKODU2"), QStringLiteral("KISMIODEMETARIHI"), QStringLiteral("TCKIMLIKNO")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Banka Modülüne Excel den Veri Al", "BANKA", "KAYITNO", "AUTOINCBANKA",
                                  "Banka Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // VADETARIHI (index 4, column F) stands before ISLEMTARIHI (index 5, column G). Both are
        // dates by name, so swapping them could pass the type check and still store the wrong
        // days. PARABIRIMI (Q) comes ahead of DOVIZTUTARI (R) and DOVIZKURU (S), while in the KASA
        // sheet it follows them. SIRKETKODU is in K.
        l.fields = {
          QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"), QStringLiteral("EVRAKNO"),
          QStringLiteral("ISLEMTURU"), QStringLiteral("VADETARIHI"), QStringLiteral("ISLEMTARIHI"),
          QStringLiteral("TUTAR"), QStringLiteral("ISLEMCINSI"), QStringLiteral("ACIKLAMA"),
          QStringLiteral("SIRKETKODU"), QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN"),
          QStringLiteral("EVRAKKAYITNO"), QStringLiteral("EVRAKCINSI"), QStringLiteral("EVRAKTURU"),
          QStringLiteral("PARABIRIMI"), QStringLiteral("DOVIZTUTARI"), QStringLiteral("DOVIZKURU"),
          QStringLiteral("PARABIRIMI2"), QStringLiteral("OZELKOD1")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Sözleşme Modülüne Excel den Veri Al", "SOZLESME", "KAYITNO", "AUTOINCSOZLESME",
                                  "Sözleşme Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // The row number typed in the box does not apply to this sheet; it is read up to the fixed
        // limit of 3000 whatever the user enters there.
        l.limitedByBox = false;
        // Ties the button to the contract button being shown. Only this layout and the
        // KESIFBILGILERI one set it; the other twelve are offered regardless.
        l.contracts = true;
        // The longest list, 165 names for columns B to FJ. The key cell B is SOZLESMENO, and
        // SIRKETKODU follows in C. Related columns can lie far apart: CARIKOD is in D, but
        // CARIUNVAN at index 41 is in AQ. A name inserted or dropped near the top moves every
        // later one, so check the last pair after an edit: CARIIL at index 164 must still fall on
        // column 1 + 164 = 165, which is FJ.
        l.fields = {
          QStringLiteral("SOZLESMENO"), QStringLiteral("SIRKETKODU"), QStringLiteral("CARIKOD"),
          QStringLiteral("TOPLAMBEDEL"), QStringLiteral("PESINAT"), QStringLiteral("KAPORA"),
          QStringLiteral("YETKILI"), QStringLiteral("SOZLESMETARIHI"), QStringLiteral("ISEBASLAMATARIHI"),
          QStringLiteral("YAPANUSTA"), QStringLiteral("ACIKLAMA"), QStringLiteral("HAKEDIS"),
          QStringLiteral("KOMBI"), QStringLiteral("DVANA"), QStringLiteral("RVANA"), QStringLiteral("SALON"),
          QStringLiteral("OTURMAODASI"), QStringLiteral("YATAKODASI"), QStringLiteral("COCUKODASI"),
          QStringLiteral("MUTFAK"), QStringLiteral("BANYO"), QStringLiteral("ANTRE"),
          QStringLiteral("TOPLAMRADYOTOR"), QStringLiteral("RADYATORMARKASI"),
          QStringLiteral("KATKALORIFERI"), QStringLiteral("KATKALORIFERISAYISI"), QStringLiteral("DAIREICI"),
          QStringLiteral("DAIREICISAYISI"), QStringLiteral("KOMBIMONTAJ"),
          QStringLiteral("KOMBIMONTAJSAYISI"), QStringLiteral("RADYATORMONTAJI"),
          QStringLiteral("RADYATORMONTAJISAYISI"), QStringLiteral("TADILAT"), QStringLiteral("GRUPSAYISI"),
          QStringLiteral("SAYACDURUMU"), QStringLiteral("ALARMCIHAZDURUMU"),
          QStringLiteral("SELONOITVANADURUMU"), QStringLiteral("REGULATORDURUMU"), QStringLiteral("KOLON"),
          QStringLiteral("GAZACMATARIHI"), QStringLiteral("TESISATNO"), QStringLiteral("CARIUNVAN"),
          QStringLiteral("DAIREICIAGIZ"), QStringLiteral("SUTESISATI"), QStringLiteral("SENETSAYISI"),
          QStringLiteral("USTAKODU"), QStringLiteral("SONUC"), QStringLiteral("PROJEVERILDIMI"),
          QStringLiteral("PROJEONAYI"), QStringLiteral("GAZVERILDIMI"), QStringLiteral("GAZACRANDTARIHI"),
          QStringLiteral("SOZLESMEDURUMU"), QStringLiteral("MUHENDISADI"), QStringLiteral("ROLEVEDURUMU"),
          QStringLiteral("SIGORTADURUMU"), QStringLiteral("KOLONUSTAKODU"), QStringLiteral("KOLONUSTAADI"),
          QStringLiteral("HAVLUPAN"), QStringLiteral("CHATMA"), QStringLiteral("RADTOPLAMA"),
          QStringLiteral("CIHAZMARKASI"), QStringLiteral("PROJECIZILDIMI"), QStringLiteral("KOLONHAKEDIS"),
          QStringLiteral("ROLEVETARIHI"), QStringLiteral("PRJCIZTARIHI"), QStringLiteral("PRJVERTARIHI"),
          QStringLiteral("SOZYAPTARIHI"), QStringLiteral("SIGYAPTARIHI"), QStringLiteral("DEVREYEALMATARIHI"),
          QStringLiteral("DEVREYEALMADURUMU"), QStringLiteral("ADRES"), QStringLiteral("TEL1"),
          QStringLiteral("CEPTEL"), QStringLiteral("PRJONAYTARIHI"), QStringLiteral("KONTROLYAPILDIMI"),
          QStringLiteral("KONTROLTARIHI"), QStringLiteral("DEPREMSENSORU"), QStringLiteral("ISBITISTARIHI"),
          QStringLiteral("POLICENO"), QStringLiteral("POLICETUTARI"), QStringLiteral("SERVISADI"),
          QStringLiteral("BELGENO"), QStringLiteral("FISNO"), QStringLiteral("SENETLER"),
          QStringLiteral("CIHAZSERINO"), QStringLiteral("KOLANBASTARIHI"), QStringLiteral("KOLANBITTARIHI"),
          QStringLiteral("TCKIMLIKNO"), QStringLiteral("PLASTIKTESISATDURUMU"),
          QStringLiteral("DAIREICIOLCUSU"), QStringLiteral("KOLANMT"), QStringLiteral("KOLONBIRIMUCRETI"),
          QStringLiteral("KOLONTESISATISEKLI"), QStringLiteral("SUTESISATISEKLI"),
          QStringLiteral("KALORIFERSEKLI"), QStringLiteral("ODA1"), QStringLiteral("ODA2"),
          QStringLiteral("ODA3"), QStringLiteral("KACKAT"), QStringLiteral("SERVISKUTUSUVARMI"),
          QStringLiteral("KUTUNUNTIPI"), QStringLiteral("KAROTGEREKLIMI"), QStringLiteral("ISINALINISSEKLI"),
          QStringLiteral("BEYANATAGOREONAY"), QStringLiteral("BEYANATFARKLILIGI"),
          QStringLiteral("GAZACILMAMASEBEBI"), QStringLiteral("KOLONAGIZSAYISIDUKKAN"),
          QStringLiteral("KOLONAGIZSAYISIDAIRE"), QStringLiteral("KOLONAGIZSAYISIKAPICI"),
          QStringLiteral("KOLONAGIZSAYISIILERIYE"), QStringLiteral("KOLONAGIZSAYISIYANBINA"),
          QStringLiteral("BASLAMATARIHIDURUMU"), QStringLiteral("USTAGUNSAYISI"),
          QStringLiteral("PROJESORUMLUSU"), QStringLiteral("BINANO"), QStringLiteral("PROJENO"),
          QStringLiteral("MEMNUNIYETDURUMU"), QStringLiteral("MEMNUNIYETACIKLAMASI"),
          QStringLiteral("SOBATESISATI"), QStringLiteral("PROJECIZIMI"), QStringLiteral("KOLONTESISATI"),
          QStringLiteral("BOLGE"), QStringLiteral("SOZLESMEYAPAN"), QStringLiteral("TESISATTURU"),
          QStringLiteral("SATISCIKODU"), QStringLiteral("SATISCIPRIMI"), QStringLiteral("PRIMATMADURUMU"),
          QStringLiteral("USTAISIBITTIMI"), QStringLiteral("SATISISI"), QStringLiteral("SENETBASTARIHI"),
          QStringLiteral("BAKIYEDURUMU"), QStringLiteral("BAKIYE"), QStringLiteral("MONTAJ"),
          QStringLiteral("PROJEACIKLAMA"), QStringLiteral("DOGALGAZUSTAKESINTISI"),
          QStringLiteral("KOLONUSTAKESINTISI"), QStringLiteral("DOGALGAZHAKEDISTARIHI"),
          QStringLiteral("KOLONHAKEDISTARIHI"), QStringLiteral("KOLONISIBITTIMI"),
          QStringLiteral("FATURAKESILDIMI"), QStringLiteral("EKUSTAKODU"), QStringLiteral("EKUSTAADI"),
          QStringLiteral("EKUSTAHAKEDISI"), QStringLiteral("EKUSTAKESINTISI"),
          QStringLiteral("EKUSTAHAKEDISTARIHI"), QStringLiteral("EKUSTAISTANIMI"),
          QStringLiteral("EKUSTAISIBITTIMI"), QStringLiteral("USTALARISIBITTIRDIMI"),
          QStringLiteral("GENELTOPLAM"), QStringLiteral("ISKONTOTUTARI"), QStringLiteral("OTOSENETOLUSTUR"),
          QStringLiteral("EKUSTABASLAMATARIHI"), QStringLiteral("EKUSTABITISTARIHI"),
          QStringLiteral("SOZLESMEMALIYETI"), QStringLiteral("SOZLESMEKARTUTARI"),
          QStringLiteral("FULLTESISAT"), QStringLiteral("KLIMAMONTAJI"), QStringLiteral("SOHBENMONTAJI"),
          QStringLiteral("ODEMESEKLI"), QStringLiteral("CIHAZADI2"), QStringLiteral("CIHAZADI3"),
          QStringLiteral("KILIT"), QStringLiteral("KULLANICI"), QStringLiteral("DEGISTIRMETARIHI"),
          QStringLiteral("CARIIL")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Keşif Modülüne Excel den Veri Al", "KESIFBILGILERI", "KAYITNO", "AUTOINCKEFISBILGILERI",
                                  "Keşif Modülüne Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // This sheet starts in column A, so a field's index is its sheet column: SIRKETKODU 0 is
        // A, KOMBI 43 is AR.
        l.firstColumn = 0;
        // The key cell has to be moved along with firstColumn, since it is an absolute sheet
        // column and not an offset from the first field. Left at 1 it would test MUTERINO in B
        // instead of SIRKETKODU in A.
        l.keyCell = 0;
        // Data is expected from the very first sheet row. A heading line at the top would be read
        // as a record, and its text over a date or number column would count as a bad cell, which
        // keeps the whole workbook out.
        l.firstRow = 1;
        l.limitedByBox = false;
        // The company in column A is kept for each row, even when the user has typed one in the
        // box.
        l.companyFromBox = false;
        l.contracts = true;
        // The 102 names cover columns A to CX. Many are shared with the SOZLESME list, but neither
        // their positions nor their order carry over: KOMBI is in AR here and in N there, and
        // KOLONAGIZSAYISIDAIRE (CT) comes before KOLONAGIZSAYISIDUKKAN (CU), while the contract
        // sheet has DUKKAN first.
        l.fields = {
          QStringLiteral("SIRKETKODU"), QStringLiteral("MUTERINO"), QStringLiteral("MUSTERIADI"),
          QStringLiteral("TEL1"), QStringLiteral("TEL2"), QStringLiteral("TEL3"), QStringLiteral("CEPTEL"),
          QStringLiteral("KAYITNOTU"), QStringLiteral("KAYITTARIHI"), QStringLiteral("DAIRENO"),
          QStringLiteral("KAPINO"), QStringLiteral("SOKAK"), QStringLiteral("CADDE"),
          QStringLiteral("MAHAHALLE"), QStringLiteral("IL"), QStringLiteral("ILCE"),
          QStringLiteral("KAYDIALAN"), QStringLiteral("OZELKOD1"), QStringLiteral("GELISSEKLI"),
          QStringLiteral("REFERANS"), QStringLiteral("KESIFISTIYORMU"), QStringLiteral("KESIFIYAPAN"),
          QStringLiteral("KESIFTARIHI"), QStringLiteral("KESIFEGIDILMI"),
          QStringLiteral("KESIFEGIDILENTARIH"), QStringLiteral("KESFINOTLARI"), QStringLiteral("KESIFOZETI"),
          QStringLiteral("TEKLIFHAZIRLANDIMI"), QStringLiteral("TEKLIFNO"), QStringLiteral("TEKLIFTARIHI"),
          QStringLiteral("ARAMAYAPAN1"), QStringLiteral("ARAMATARIHI1"), QStringLiteral("ARAMAYAPAN2"),
          QStringLiteral("ARAMATARIHI2"), QStringLiteral("ARAMAYAPAN3"), QStringLiteral("ARAMATARIHI3"),
          QStringLiteral("SOZLESMEYAPILDIMI"), QStringLiteral("SOZLESMENO"), QStringLiteral("SOZLESMETARIHI"),
          QStringLiteral("TOPLAMBEDEL"), QStringLiteral("PESINAT"), QStringLiteral("SENETLER"),
          QStringLiteral("ISEBASLAMATARIHI"), QStringLiteral("KOMBI"), QStringLiteral("DVANA"),
          QStringLiteral("RVANA"), QStringLiteral("SALON"), QStringLiteral("OTURMAODASI"),
          QStringLiteral("YATAKODASI"), QStringLiteral("COCUKODASI"), QStringLiteral("MUTFAK"),
          QStringLiteral("BANYO"), QStringLiteral("ANTRE"), QStringLiteral("TOPLAMRADYOTOR"),
          QStringLiteral("RADYATORMARKASI"), QStringLiteral("KATKALORIFERI"),
          QStringLiteral("KATKALORIFERISAYISI"), QStringLiteral("DAIREICI"), QStringLiteral("DAIREICISAYISI"),
          QStringLiteral("KOMBIMONTAJ"), QStringLiteral("KOMBIMONTAJSAYISI"),
          QStringLiteral("RADYATORMONTAJI"), QStringLiteral("RADYATORMONTAJISAYISI"),
          QStringLiteral("TADILAT"), QStringLiteral("GRUPSAYISI"), QStringLiteral("SAYACDURUMU"),
          QStringLiteral("ALARMCIHAZDURUMU"), QStringLiteral("SELONOITVANADURUMU"),
          QStringLiteral("REGULATORDURUMU"), QStringLiteral("KOLON"), QStringLiteral("TESISATNO"),
          QStringLiteral("DAIREICIAGIZ"), QStringLiteral("SUTESISATI"), QStringLiteral("SENETSAYISI"),
          QStringLiteral("HAVLUPAN"), QStringLiteral("RADTOPLAMA"), QStringLiteral("CIHAZMARKASI"),
          QStringLiteral("DEPREMSENSORU"), QStringLiteral("TCKIMLIKNO"),
          QStringLiteral("PLASTIKTESISATDURUMU"), QStringLiteral("DAIREICIOLCUSU"), QStringLiteral("KOLANMT"),
          QStringLiteral("KOLONBIRIMUCRETI"), QStringLiteral("KOLONTESISATISEKLI"),
          QStringLiteral("SUTESISATISEKLI"), QStringLiteral("KALORIFERSEKLI"), QStringLiteral("ODA1"),
          QStringLiteral("ODA2"), QStringLiteral("ODA3"), QStringLiteral("KACKAT"),
          QStringLiteral("SERVISKUTUSUVARMI"), QStringLiteral("KUTUNUNTIPI"),
          QStringLiteral("KAROTGEREKLIMI"), QStringLiteral("ISINALINISSEKLI"),
          QStringLiteral("BEYANATAGOREONAY"), QStringLiteral("BEYANATFARKLILIGI"),
          QStringLiteral("GAZACILMAMASEBEBI"), QStringLiteral("KOLONAGIZSAYISIDAIRE"),
          QStringLiteral("KOLONAGIZSAYISIDUKKAN"), QStringLiteral("KOLONAGIZSAYISIKAPICI"),
          QStringLiteral("KOLONAGIZSAYISIILERIYE"), QStringLiteral("KOLONAGIZSAYISIYANBINA")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Form Parametreleri Excel den Al", "FORMPAREMETRELERI", "KAYITNO", "AUTOINCFORMPARAMETRELERI",
                                  "Form Parametrelerine Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        // Only the first field moves to column A; keyCell is not set and stays at 1. The cell that
        // decides whether a row is read is therefore column B, PARAMETREADI, and not FORMADI in A.
        // A row with a form name but no parameter name is passed over.
        l.firstColumn = 0;
        l.firstRow = 1;
        l.limitedByBox = false;
        // The only layout whose emptying depends on the user: with keepOldRows set, the new rows
        // join the old ones, which lets parameters for a second company be loaded beside the
        // first. Without it, the old rows are removed in the same unit of work that writes the new
        // ones, so a refused workbook does not leave the table empty.
        l.replaces = WorkbookLayout::Replaces::UnlessKeptAsked;
        // SIRKETKODU at index 3 is read from column D. Because companyFromBox keeps its default of
        // true, a company typed in the box takes the place of what the sheet says there.
        l.fields = {
          QStringLiteral("FORMADI"), QStringLiteral("PARAMETREADI"), QStringLiteral("PARAMETREDEGERI"),
          QStringLiteral("SIRKETKODU"), QStringLiteral("ACIKLAMA")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Modül Adlarını Excel den Al", "MODULLER", "KAYITNO", "AUTOINCMODULLER",
                                  "Modül Adlarını Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        l.limitedByBox = false;
        // The list below has no SIRKETKODU, so there is no column that a typed company could
        // replace.
        l.companyFromBox = false;
        // The old rows go every time; the keepOldRows choice belongs to UnlessKeptAsked and does
        // not spare them. The sheet must therefore hold the complete module list, not just
        // additions.
        l.replaces = WorkbookLayout::Replaces::Everything;
        // Four names for columns B to E. firstColumn, keyCell and firstRow stay at their defaults
        // here, unlike in the FORMPAREMETRELERI layout, so FORMADI in B is both the first field
        // and the key cell, and row 1 is not read.
        l.fields = {
          QStringLiteral("FORMADI"), QStringLiteral("MODULADI"), QStringLiteral("MENUSU"),
          QStringLiteral("ACIKLAMA")};
        list << l;
    }
    {
        WorkbookLayout l = layout("C.Hareket Modülüne Excel den Veri Al", "CARI_HAREKET", "KAYITNO", "AUTOINCCARIHAREKET",
                                  "Cari Harekete Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
        l.fields = {
          QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN"), QStringLiteral("EVRAKNO"),
          QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISLEMTURU"), QStringLiteral("ACIKLAMA"),
          QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("VADETARIHI"),
          QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"), QStringLiteral("EVRAKKAYITNO"),
          QStringLiteral("EVRAKCINSI"), QStringLiteral("SIRKETKODU"), QStringLiteral("KULLANICI"),
          QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("PARABIRIMI"), QStringLiteral("MUHASEBEKODU"),
          QStringLiteral("BAKIYE"), QStringLiteral("D_BORC"), QStringLiteral("D_ALACAK"),
          QStringLiteral("D_BAKIYE"), QStringLiteral("D_PARABIRIMI"), QStringLiteral("EVRAKDURUMU"),
          QStringLiteral("EKACIKLAMA"), QStringLiteral("KILIT"), QStringLiteral("SATISTEMSILCISI"),
          QStringLiteral("E_BORC"), QStringLiteral("E_ALACAK"), QStringLiteral("E_BAKIYE"),
          QStringLiteral("E_PARABIRIMI")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Araç Tanımlarını Excelden Al", "ARACLAR", "KAYITNO", "AUTOINCARAC",
                                  "Araç Tanımlarının Excelden Alma İşlemi Başarı ile Tamamlandı");
        // The 67 names cover columns B to BP. The key cell is SIRKETKODU in B, so a row with a
        // plate in column I (PLAKASI, index 7) but no company is not read. The SIGORTA group in AS
        // to AV and the KASKO group in AW to AZ follow the same pattern of start, end, firm and
        // amount; a change to one group shifts the other.
        l.fields = {
          QStringLiteral("SIRKETKODU"), QStringLiteral("ARACSAHIBICARIKOD"),
          QStringLiteral("ARACSAHIBICARIUNVAN"), QStringLiteral("ARACDEGERI"), QStringLiteral("SOFORCARIKOD"),
          QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("ARACCINSI"), QStringLiteral("PLAKASI"),
          QStringLiteral("TESCILTARIHI"), QStringLiteral("TESCILSIRANO"), QStringLiteral("RUHSATSERINO"),
          QStringLiteral("MARKASI"), QStringLiteral("MODEL"), QStringLiteral("RENK"), QStringLiteral("TIPI"),
          QStringLiteral("SILINDIRHACMI"), QStringLiteral("MOTORNO"), QStringLiteral("SASINO"),
          QStringLiteral("KILOMETRE"), QStringLiteral("YAKIPTANKIHACMI"), QStringLiteral("KMLTTUTARI"),
          QStringLiteral("YAKITTURU"), QStringLiteral("IMALATTURU"), QStringLiteral("KAYITTARIHI"),
          QStringLiteral("LASTIKEBATI"), QStringLiteral("FRENSISTEMI"), QStringLiteral("ARACAGIRLIGI"),
          QStringLiteral("KASATIPI"), QStringLiteral("HASARDURUMU"), QStringLiteral("AIRBAG"),
          QStringLiteral("CELIKCANT"), QStringLiteral("KLIMADURUMU"), QStringLiteral("ABS"),
          QStringLiteral("ASR"), QStringLiteral("VITESTURU"), QStringLiteral("ARACPORTFOYTURU"),
          QStringLiteral("BEYGIRGUCU"), QStringLiteral("KAYDIALAN"), QStringLiteral("MASRAFTOPLAMI"),
          QStringLiteral("ARACDURUMU"), QStringLiteral("NOTERSATISTARIHI"),
          QStringLiteral("SMUAYENEBASTARIHI"), QStringLiteral("SMUAYENEBITTARIHI"),
          QStringLiteral("SIGORTABASTARIHI"), QStringLiteral("SIGORTABITTARIHI"),
          QStringLiteral("SIGORTAFIRMASI"), QStringLiteral("SIGORTATUTARI"), QStringLiteral("KASKOBASTARIHI"),
          QStringLiteral("KASKOBITTARIHI"), QStringLiteral("KASKOFIRMASI"), QStringLiteral("KASKOTUTARI"),
          QStringLiteral("ARACHDURUMU"), QStringLiteral("ARACHACIKLAMA"), QStringLiteral("SATISNOTERADI"),
          QStringLiteral("ACIKLAMA"), QStringLiteral("SONBAKIMTARIHI"), QStringLiteral("SONBAKIMACIKLAMA"),
          QStringLiteral("GELECEKBAKIMTARIHI"), QStringLiteral("BAKIMUYARISINMI"),
          QStringLiteral("ARACKIMEAIT"), QStringLiteral("TCKIMLIKNO"), QStringLiteral("EHLIYETNO"),
          QStringLiteral("VERILISTARIHI"), QStringLiteral("K1NO"), QStringLiteral("ADRESI"),
          QStringLiteral("TEL"), QStringLiteral("CEPNO")};
        list << l;
    }
    {
        WorkbookLayout l = layout("Banka Tanımlarını Excelden Al", "BANKALAR", "KAYITNO", "AUTOINCBANKALAR",
                                  "Banka Tanımlarının Excelden Alma İşlemi Başarı ile Tamamlandı");
        // The key cell B is BANKAKODU, and the company stands near the end, SIRKETKODU at index 12
        // in column N. GELEN and GIDEN follow in O and P and close the sheet.
        l.fields = {
          QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"), QStringLiteral("SUBEADI"),
          QStringLiteral("HESAPNO"), QStringLiteral("HESAPTURU"), QStringLiteral("YETKILI1"),
          QStringLiteral("YETKILI2"), QStringLiteral("TEL1"), QStringLiteral("TEL2"), QStringLiteral("FAX"),
          QStringLiteral("ADRES"), QStringLiteral("ACIKLAMA"), QStringLiteral("SIRKETKODU"),
          QStringLiteral("GELEN"), QStringLiteral("GIDEN")};
        list << l;
    }
    return list;
}

}  // namespace

// Returns a reference to the one shared list, which stays valid until the program's static objects
// are destroyed, so callers may keep pointers to its elements while the program runs. It is const,
// so a caller that wants a variation has to copy a layout first.
const QList<WorkbookLayout>& workbookLayouts()
{
    // Built on the first call and not at program start, so no other static object has to be
    // initialised before it. C++ guarantees that the initialisation runs once even if several
    // threads make the first call together.
    static const QList<WorkbookLayout> list = build();
    return list;
}

}  // namespace nor::admin

/*
 * Describes the table NAKLIYEISEMRI in one column list and hands out what a caller needs to work
 * with it. book() ties that list to a database, a login and a generator name, and the
 * CompanyRecords it returns does the actual record work. required() gives the columns that must be
 * filled, with the sentence for each, and number() builds the text of an order number. Nothing
 * here keeps state of its own apart from the column list, and the order count used by number()
 * comes from the caller.
 */
#include "workorderbook.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::textColumn;

const QString WorkOrderBook::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.");

const columns::TableRecords& WorkOrderBook::records()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for any holder. The column names are plain strings that required() repeats, so a
    // rename here has to be made there as well; the compiler will not notice a mismatch.
    static const columns::TableRecords r(
        QStringLiteral("NAKLIYEISEMRI"), QStringLiteral("KAYITNO"),
        {
            textColumn("SIRKETKODU", 10, "Şirket"),
            textColumn("KULLANICI", 10, "Kullanıcı"),
            dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
            dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
            textColumn("ISEMRINO", 20, "İş Emri No"),
            textColumn("CARIKOD", 10, "Cari Kod"),
            textColumn("FIRMAADI", 60, "Firma Adı"),
            textColumn("FIRMAADRESI", 70, "Firma Adresi"),
            textColumn("FIRMAYETKLISI", 30, "Firma Yetkilisi"),
            textColumn("FATURAADRESI", 70, "Fatura Adr."),
            textColumn("ALICI", 70, "Alıcı"),
            textColumn("TESLIMSEKLI", 10, "Teslim Şekli"),
            numberColumn("ANLASILANNAVLUN", "Anlaşılan Navlun"),
            textColumn("PARABIRIMI", 5, "Para Birimi"),
            textColumn("NOTIFY1", 120, "Notify 1"),
            textColumn("NOTIFY2", 120, "Notify 2"),
            textColumn("IMOUNFLASHPOINT", 40, "İmo Derecesi , Un Sınıfı, Flash Point Bilgisi"),
            textColumn("GUMRUKCUFIRMA", 60, "Gümrükçü Firma"),
            textColumn("GUMRUKCUFIRMATEL", 15, "G. Firma Tel"),
            dateColumn("REZARVASYONTARIHI", "Rezervasyon Tar."),
            dateColumn("ISTENILENYUKLEMETARIHI", "İsten. Yükleme Tar."),
            textColumn("GEMI", 50, "Gemi"),
            textColumn("SEFERNUMARASI", 10, "Sefer No"),
            textColumn("YUKLEMEYERI", 50, "Yükleme Yeri"),
            textColumn("YUKLEMELIMANI", 30, "Yükleme Limanı"),
            textColumn("BOSALTMALIMANI", 30, "Boşaltma Limanı"),
            textColumn("BOSALTMAYERI", 30, "Boşaltma Yeri"),
            textColumn("KONTEYNIRTIPVEADETI", 200, "Kont. Tip Ve Adeti"),
            textColumn("TIRTIPVEADETI", 200, "Tır Tip Ve Adeti"),
            textColumn("MUSOZELTALIMATLARI", 250, "Müşterinin Özel Talimatları"),
            textColumn("TIRPLAKASI1", 35, "Tır Plakası 1"),
            textColumn("TIRPLAKASI2", 35, "Tır Plakası 2"),
            textColumn("TIRPLAKASI3", 35, "Tır Plakası 3"),
            textColumn("TIRTIPI1", 15, "Tır Tipi 1"),
            textColumn("TIRTIPI2", 15, "Tır Tipi 2"),
            textColumn("TIRTIPI3", 15, "Tır Tipi 3"),
            textColumn("AMBALAJADEDI1", 10, "Ambalaj Adeti 1"),
            textColumn("AMBALAJADEDI2", 10, "Ambalaj Adeti 2"),
            textColumn("AMBALAJADEDI3", 10, "Ambalaj Adeti 3"),
            textColumn("MALTANIMI1", 40, "Mal Tanımı  1"),
            textColumn("MALTANIMI2", 40, "Mal Tanımı  2"),
            textColumn("MALTANIMI3", 40, "Mal Tanımı  3"),
            numberColumn("BURUTAGIRLIK1", "Bürüt Ağırlık 1"),
            numberColumn("BURUTAGIRLIK2", "Bürüt Ağırlık 2"),
            numberColumn("BURUTAGIRLIK3", "Bürüt Ağırlık 3"),
            textColumn("HACIM1", 10, "Hacim 1"),
            textColumn("HACIM2", 10, "Hacim 2"),
            textColumn("HACIM3", 10, "Hacim 3"),
            textColumn("LDM1", 10, "Ldm 1"),
            textColumn("LDM2", 10, "Ldm 2"),
            textColumn("LDM3", 10, "Ldm 3"),
        });
    return r;
}

CompanyRecords WorkOrderBook::book(Database& db, const shell::LoginContext& ctx)
{
    // The shared list from records() goes in with the name of the generator that belongs to this
    // table. The name has to match the one in the database schema exactly, as it is only text
    // here.
    return CompanyRecords(db, ctx, records(), QStringLiteral("AUTOINCNAKLIYEISEMRI"));
}

QList<RequiredColumn> WorkOrderBook::required()
{
    // Each pair is a column of records() and the Turkish sentence for leaving it empty.
    return {{QStringLiteral("ISEMRINO"), QStringLiteral("İş Emri No Boş Olamaz")},
            {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod Boş Olamaz")},
            {QStringLiteral("FIRMAADI"), QStringLiteral("Firma Adı Boş Olamaz")}};
}

QString WorkOrderBook::number(const QDate& today, qint64 orders)
{
    // The day is written with two-digit day and month, so with 12 orders the text is ten
    // characters of date followed by "-12". The same day and count give the same text again, so
    // telling two orders apart rests on the count passed in. A null date would leave just "-12".
    return today.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') + QString::number(orders);
}

}  // namespace nor::transport

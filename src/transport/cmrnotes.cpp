/*
 * Defines the register of CMR notes in NAKLIYECMR: its columns, its required values, the values
 * taken over from a job and its search window. The database work is left to the CompanyRecords
 * that book() builds from the column list and the key generator. The same column list supplies the
 * captions of the search window, so a caption changed there changes in both.
 */
#include "cmrnotes.h"

#include "pickerquery.h"

namespace nor::transport {

using columns::dateColumn;
using columns::RecordValues;
using columns::textColumn;

const QString CmrNotes::kNoSender = QStringLiteral("Gönderen Boş Olamaz");
const QString CmrNotes::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu Kaydete Basarak İşlemi Tamamlayınız");

// Built on the first call and shared afterwards by book() and the picker. TESLIMALINDIGIYER2 is,
// by its caption, the place of delivery, not a second place of receipt.
const columns::TableRecords& CmrNotes::records()
{
    static const columns::TableRecords r(QStringLiteral("NAKLIYECMR"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("POZISYONNO", 25, "Pozisyon No"),
                                             textColumn("GONDEREN", 70, "Gönderen"),
                                             textColumn("ALACAKOLAN", 70, "Alacak Olan"),
                                             textColumn("TESLIMALINDIGIYER", 70, "Teslim Alındığı Yer"),
                                             textColumn("TESLIMALINDIGIYER2", 70, "Teslim Edilecek Yer"),
                                             textColumn("EKLIBELGELER", 70, "Ekli Belgeler"),
                                             textColumn("IKINCITASIYICIFIRMA", 90, "2. Taş. Firma"),
                                             textColumn("TASIYICININMUZAHADESI", 40, "Taşıyıcı Müz."),
                                             textColumn("GENISACIKLAMA", 0, "Geniş Açıklama"),
                                             textColumn("GONDERENTALIMATI", 120, "Gönderen Tal."),
                                             textColumn("OZELSARTLAR", 120, "Özel Şartlar"),
                                             textColumn("TANZIMYERI", 70, "Tanzim Yeri"),
                                             dateColumn("TANZIMTARIHI", "Tanzim Tarihi"),
                                         });
    return r;
}

// Returns a new object by value for the given database and login; the generator named here belongs
// to this table and must change with it.
CompanyRecords CmrNotes::book(Database& db, const shell::LoginContext& ctx)
{
    return CompanyRecords(db, ctx, records(), QStringLiteral("AUTOINCNAKLIYECMR"));
}

// Only a new note must have a sender. For a changed note the list is empty, so a stored note
// without one can still be saved.
QList<RequiredColumn> CmrNotes::required(bool isNew)
{
    if (!isNew) return {};
    return {{QStringLiteral("GONDEREN"), kNoSender}};
}

// Copies the position number and the titles of the job's sender and recipient into the note,
// without surrounding blanks. They replace what the note held, even when the job's field is empty.
// The other columns, such as the places and the instructions, are left alone.
void CmrNotes::takeJob(RecordValues& note, const shell::PickedRow& job)
{
    note.set(QStringLiteral("POZISYONNO"), job.text(QStringLiteral("POZISYONNO")).trimmed());
    note.set(QStringLiteral("GONDEREN"), job.text(QStringLiteral("GONDERENCARIUNVAN")).trimmed());
    note.set(QStringLiteral("ALACAKOLAN"), job.text(QStringLiteral("ALICICARIUNVAN")).trimmed());
}

// Only the text columns are offered for searching; the key and the issue date are shown but cannot
// be searched by. The search starts on the sender, while the rows stay in key order.
shell::PickerDefinition CmrNotes::pickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral(".:: CMR ARAMA ::.");
    d.table = QStringLiteral("NAKLIYECMR");
    // The key, not the sender's text: two notes of one sender stay apart.
    d.keyField = QStringLiteral("KAYITNO");
    for (const char* field : {"KAYITNO", "POZISYONNO", "GONDEREN", "ALACAKOLAN", "TESLIMALINDIGIYER",
                              "TESLIMALINDIGIYER2", "GONDERENTALIMATI", "TANZIMYERI", "TANZIMTARIHI"}) {
        const QString name = QString::fromLatin1(field);
        // KAYITNO is the key and not a listed column, so its lookup returns null and the fixed
        // caption is used.
        const columns::TableColumn* c = records().column(name);
        d.columns << shell::PickerColumn{name, c ? c->caption : QStringLiteral("K.No"), {}};
    }
    d.searchColumns = {QStringLiteral("POZISYONNO"),         QStringLiteral("GONDEREN"),
                       QStringLiteral("ALACAKOLAN"),         QStringLiteral("TESLIMALINDIGIYER"),
                       QStringLiteral("TESLIMALINDIGIYER2"), QStringLiteral("GONDERENTALIMATI")};
    d.searchColumn = QStringLiteral("GONDEREN");
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.containsOption = true;
    d.size = QSize(1000, 560);
    return d;
}

}  // namespace nor::transport
